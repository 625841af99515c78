// An empty program that links every object of one library with the layers below it
// only: a call from that library into a higher layer leaves an undefined symbol, and
// the build fails.
int main() { return 0; }
