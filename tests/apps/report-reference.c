/* The report that tests/apps/report.c draws through the run-time, drawn here
   with cairo and Pango alone, as the reference it is compared with:
     report-reference PAGES.pdf SCREEN.png SCREEN-DPI
   writes every page to PAGES.pdf (612 x 792 points) and page 1 as the
   screen shows it to SCREEN.png, its text sized at SCREEN-DPI pixels per
   inch as on that screen. Shapes follow the application's drawing model: a
   pen of w x h pixels hangs below and right of the point it is at, a line
   covers every pixel its pen passes over, a filled rectangle covers whole
   pixels, and text stands on its baseline. */
#include <cairo-pdf.h>
#include <pango/pangocairo.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum {
  kRows = 1000,
  kFirstPageRows = 33,
  kPageRows = 49,
  kTableLeft = 40,
  kTableRight = 572,
  kFirstTableTop = 270,
  kTableTop = 40,
  kHeaderHeight = 18,
  kRowHeight = 14,
  kPageWidth = 612,
  kPageHeight = 792,
};
static const int kColumnEdges[] = {kTableLeft, 100, 330, 450, kTableRight};
static const char* const kHeadings[] = {"No.", "Item", "Quantity", "Price"};
static const char* const kFruits[] = {"Apples", "Pears", "Plums", "Cherries", "Quinces", "Damsons", "Medlars"};
static const int kHarvests[] = {420, 760, 310, 905, 640, 180};
static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
static const unsigned kBarColours[] = {0x3060C0, 0x40A040, 0xD08020, 0x8040A0, 0x20A0A0, 0xC03060};

/* What one page is drawn with: the context, its layout for text, and the pen. */
typedef struct Page {
  cairo_t* cr;
  PangoLayout* layout;
  int pen;
} Page;

static void SetColour(Page* page, unsigned rgb) {
  cairo_set_source_rgb(page->cr, (rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

static void SetFont(Page* page, const char* family, double points, int bold) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, family);
  pango_font_description_set_size(font, (int)(points * PANGO_SCALE));
  if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
  pango_layout_set_font_description(page->layout, font);
  pango_font_description_free(font);
}

/* The text with its baseline at y, starting at x or, when right is set,
   ending there (its width rounded to whole pixels, as measured text is). */
static void DrawText(Page* page, const char* text, int x, int y, int right) {
  pango_layout_set_text(page->layout, text, -1);
  int width = 0;
  pango_layout_get_pixel_size(page->layout, &width, NULL);
  cairo_move_to(page->cr, right ? x - width : x, y);
  pango_cairo_show_layout_line(page->cr, pango_layout_get_line_readonly(page->layout, 0));
}

static void FillRect(Page* page, int x, int y, int width, int height) {
  cairo_rectangle(page->cr, x, y, width, height);
  cairo_fill(page->cr);
}

static void FrameRect(Page* page, int x, int y, int width, int height) {
  cairo_set_line_width(page->cr, 1);
  cairo_rectangle(page->cr, x + 0.5, y + 0.5, width - 1, height - 1);
  cairo_stroke(page->cr);
}

/* The area the pen covers going from one point to the other (x1 <= x2): the
   hull of its square at both ends. */
static void DrawLine(Page* page, int x1, int y1, int x2, int y2) {
  const int w = page->pen;
  cairo_t* cr = page->cr;
  if (y2 <= y1) {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x2 + w, y2);
    cairo_line_to(cr, x2 + w, y2 + w);
    cairo_line_to(cr, x1 + w, y1 + w);
    cairo_line_to(cr, x1, y1 + w);
  } else {
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 + w, y1);
    cairo_line_to(cr, x2 + w, y2);
    cairo_line_to(cr, x2 + w, y2 + w);
    cairo_line_to(cr, x2, y2 + w);
    cairo_line_to(cr, x1, y1 + w);
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

static int ChartY(int tonnes) { return 240 - tonnes * 160 / 1000; }

static void DrawChart(Page* page) {
  char label[16];
  SetFont(page, "DejaVu Sans", 7, 0);
  page->pen = 1;
  for (int tonnes = 0; tonnes <= 1000; tonnes += 250) {
    SetColour(page, 0xC0C0C0);
    DrawLine(page, 62, ChartY(tonnes), 560, ChartY(tonnes));
    SetColour(page, 0x000000);
    snprintf(label, sizeof label, "%d", tonnes);
    DrawText(page, label, 56, ChartY(tonnes) + 3, 1);
  }
  for (int i = 0; i < 6; ++i) {
    const int left = 90 + i * 80;
    SetColour(page, kBarColours[i]);
    FillRect(page, left, ChartY(kHarvests[i]), 44, 240 - ChartY(kHarvests[i]));
    SetColour(page, 0x000000);
    FrameRect(page, left, ChartY(kHarvests[i]), 44, 240 - ChartY(kHarvests[i]));
    DrawText(page, kMonths[i], left + 10, 254, 0);
  }
  SetColour(page, 0xD02020);
  page->pen = 2;
  int sum = 0;
  for (int i = 0; i < 6; ++i) {
    sum += kHarvests[i];
    if (i > 0) DrawLine(page, 32 + i * 80, ChartY((sum - kHarvests[i]) / i), 112 + i * 80, ChartY(sum / (i + 1)));
  }
  SetColour(page, 0x000000);
  DrawLine(page, 60, 78, 60, 240);
  DrawLine(page, 60, 240, 562, 240);
}

static void RowCells(int n, char cells[4][32]) {
  snprintf(cells[0], 32, "%d", n + 1);
  snprintf(cells[1], 32, "%s, crate %d", kFruits[n % 7], n / 7 + 1);
  snprintf(cells[2], 32, "%d", (n * 37) % 1000 + 1);
  const int cents = (n * 7919) % 100000;
  snprintf(cells[3], 32, "%d.%02d", cents / 100, cents % 100);
}

static void DrawCell(Page* page, const char* text, int column, int baseline) {
  const int right = column != 1;
  DrawText(page, text, right ? kColumnEdges[column + 1] - 5 : kColumnEdges[column] + 5, baseline, right);
}

static void DrawTable(Page* page, int top, int first, int count) {
  char cells[4][32];
  page->pen = 1;
  SetColour(page, 0x304878);
  FillRect(page, kTableLeft, top, kTableRight - kTableLeft, kHeaderHeight);
  SetColour(page, 0xFFFFFF);
  SetFont(page, "DejaVu Sans", 9, 1);
  for (int column = 0; column < 4; ++column) DrawCell(page, kHeadings[column], column, top + 13);
  for (int i = 0; i < count; ++i) {
    const int y = top + kHeaderHeight + i * kRowHeight;
    if ((first + i) % 2) {
      SetColour(page, 0xD8E2F4);
      FillRect(page, kTableLeft, y, kTableRight - kTableLeft, kRowHeight);
    }
    SetColour(page, 0x000000);
    RowCells(first + i, cells);
    for (int column = 0; column < 4; ++column) {
      SetFont(page, column == 1 ? "DejaVu Sans" : "DejaVu Sans Mono", 8, 0);
      DrawCell(page, cells[column], column, y + 10);
    }
    SetColour(page, 0xA0A0A0);
    DrawLine(page, kTableLeft, y + kRowHeight - 1, kTableRight - 1, y + kRowHeight - 1);
  }
  const int bottom = top + kHeaderHeight + count * kRowHeight - 1;
  SetColour(page, 0x606060);
  for (int column = 0; column < 5; ++column) {
    const int x = column < 4 ? kColumnEdges[column] : kTableRight - 1;
    DrawLine(page, x, top, x, bottom);
  }
}

static int PageCount(void) { return 1 + (kRows - kFirstPageRows + kPageRows - 1) / kPageRows; }

static void DrawPage(Page* page, int number) {
  char footer[32];
  int top = kTableTop, first = 0, count = kFirstPageRows;
  if (number == 0) {
    SetColour(page, 0x000000);
    SetFont(page, "DejaVu Serif", 18, 1);
    DrawText(page, "Harvest Ledger", 40, 52, 0);
    DrawChart(page);
    top = kFirstTableTop;
  } else {
    first = kFirstPageRows + (number - 1) * kPageRows;
    count = kRows - first < kPageRows ? kRows - first : kPageRows;
  }
  DrawTable(page, top, first, count);
  SetColour(page, 0x000000);
  SetFont(page, "DejaVu Serif", 8, 0);
  snprintf(footer, sizeof footer, "Page %d of %d", number + 1, PageCount());
  DrawText(page, footer, kTableRight, 776, 1);
}

/* A page on the context whose text is sized at the resolution, with the
   glyph hinting given, or the surface's own when none is. */
static Page OpenPage(cairo_t* cr, double dpi, cairo_hint_style_t hinting) {
  Page page = {cr, pango_cairo_create_layout(cr), 1};
  PangoContext* context = pango_layout_get_context(page.layout);
  pango_cairo_context_set_resolution(context, dpi);
  if (hinting != CAIRO_HINT_STYLE_DEFAULT) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, hinting);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
  }
  pango_layout_context_changed(page.layout);
  return page;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s PAGES.pdf SCREEN.png SCREEN-DPI\n", argv[0]);
    return 2;
  }
  const double screenDpi = atof(argv[3]);
  if (!(screenDpi >= 10 && screenDpi <= 1000)) {
    fprintf(stderr, "the screen's resolution [%s] is not between 10 and 1000\n", argv[3]);
    return 2;
  }
  /* Pages: one point a unit, at 72 dpi. */
  cairo_surface_t* pdf = cairo_pdf_surface_create(argv[1], kPageWidth, kPageHeight);
  cairo_t* cr = cairo_create(pdf);
  Page page = OpenPage(cr, 72, CAIRO_HINT_STYLE_DEFAULT);
  for (int number = 0; number < PageCount(); ++number) {
    DrawPage(&page, number);
    cairo_show_page(cr);
  }
  g_object_unref(page.layout);
  cairo_destroy(cr);
  cairo_surface_finish(pdf);
  const cairo_status_t pdfStatus = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  /* The screen: whole pixels, shapes without smoothing, as X draws them, and
     glyphs hinted fully, as cairo hints them on an X display that sets no
     Xft resources. */
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  cr = cairo_create(screen);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  page = OpenPage(cr, screenDpi, CAIRO_HINT_STYLE_FULL);
  DrawPage(&page, 0);
  g_object_unref(page.layout);
  cairo_destroy(cr);
  const cairo_status_t pngStatus = cairo_surface_write_to_png(screen, argv[2]);
  cairo_surface_destroy(screen);
  if (pdfStatus != CAIRO_STATUS_SUCCESS || pngStatus != CAIRO_STATUS_SUCCESS) {
    fprintf(stderr, "could not write the reference: %s, %s\n", cairo_status_to_string(pdfStatus),
            cairo_status_to_string(pngStatus));
    return 1;
  }
  return 0;
}
