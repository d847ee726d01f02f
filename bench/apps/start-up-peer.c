/* The peer of bench/start-up: a bare GTK 2 program that opens the display
   with gtk_init and ends, as an empty application's start-up would if nothing
   besides GTK's own had to be done. */
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  return 0;
}
