/* The project around kerlan keeps its own flags: kerlan takes NDEBUG back on its own
 * targets only, not on those of the project that builds it (a Release build here). */
#ifndef NDEBUG
#error "kerlan took NDEBUG back from the targets of the project around it"
#endif
typedef int kerlan_parent_flags;
