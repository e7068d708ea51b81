#include <cstdio>
int main() { std::puts("quillo: not built yet"); return 0; }
