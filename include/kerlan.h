/* Wall analysis library: the one entry point a host calls. */
#ifndef KERLAN_H
#define KERLAN_H

#include <stdint.h>

/* The agreed argument pair: IKERLAN runs only when called with exactly these. */
#define KERLAN_ARG_A ((int32_t)19)
#define KERLAN_ARG_B ((int32_t)7321)

#ifdef __cplusplus
extern "C" {
#endif

/* Reads "NAMES.dat" in the current directory and runs the analysis of the input data
 * file it names. Returns 1 at once (touching no file) for any other argument pair, and 0
 * when the run has ended. A run-time I/O error, a stop code, a run that cannot get the
 * memory it needs (status 12) or a fault of the program (70) ends the host process; no
 * exception of the library's own leaves the call.
 * One call at a time: the library's state is process-wide and lasts between calls.
 * Calling convention: the platform's C convention (on Linux, that of the System V ABI).
 * The stdcall convention of 32-bit Windows has no meaning on this platform: declare and
 * call IKERLAN as it stands here, with no convention keyword. */
int32_t IKERLAN(int32_t a, int32_t b);

#ifdef __cplusplus
}
#endif

#endif
