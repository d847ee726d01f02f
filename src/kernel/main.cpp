#include <cstdio>

// Until the loader exists the executable can only say that it carries no
// application.
int main(int argc, char** argv) {
  std::fprintf(stderr, "%s: this executable carries no application\n", argc > 0 ? argv[0] : "kqrt");
  return 1;
}
