/* Built as a 64-bit shared object: a header the tool must refuse. */
int wide(void) { return 64; }
