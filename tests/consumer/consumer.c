/* A host program in plain C. It writes "NAMES.dat" for the input data file INPUT into the
 * current directory, runs the analysis through IKERLAN and returns its result; the run's
 * files are run.out, run.plt and run.mon in the current directory. */
#include <kerlan.h>
#include <stdio.h>

int main(int argc, char** argv) {
  FILE* names;
  if (argc != 2) {
    fprintf(stderr, "usage: consumer INPUT\n");
    return 2;
  }
  if (IKERLAN(0, 0) != 1) {
    fprintf(stderr, "consumer: a wrong argument pair did not return 1\n");
    return 3;
  }
  names = fopen("NAMES.dat", "w");
  if (names == NULL) return 4;
  fprintf(names, "consumer\n\n\n\n%s\nrun.out\nrun.plt\nrun.mon\npycurves.tmp\npressure.tmp\n",
          argv[1]);
  if (fclose(names) != 0) return 4;
  return IKERLAN(KERLAN_ARG_A, KERLAN_ARG_B);
}
