#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

constexpr int kBayer8[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21},
};

}  // namespace

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

Canvas from_rows(std::initializer_list<std::string_view> rows,
                 std::initializer_list<Legend> legend) {
  int width = 0;
  for (std::string_view row : rows) width = std::max(width, static_cast<int>(row.size()));
  Canvas out(width, static_cast<int>(rows.size()));
  int y = 0;
  for (std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      for (const Legend& l : legend) {
        if (l.ch == row[x]) out.set(x, y, l.c);
      }
    }
    ++y;
  }
  return out;
}

Canvas mask_from_rows(std::initializer_list<std::string_view> rows) {
  return from_rows(rows, {{'X', 1}});
}

bool dither_on(double t, int x, int y) {
  double threshold = (kBayer8[y & 7][x & 7] + 0.5) / 64.0;
  return t > threshold;
}

Colour mix(Colour a, Colour b, double t, int x, int y) {
  return dither_on(t, x, y) ? b : a;
}

Colour ramp(std::span<const Colour> stops, double t, int x, int y) {
  if (stops.size() == 1) return stops[0];
  t = std::clamp(t, 0.0, 1.0) * static_cast<double>(stops.size() - 1);
  auto i = std::min(static_cast<std::size_t>(t), stops.size() - 2);
  return mix(stops[i], stops[i + 1], t - static_cast<double>(i), x, y);
}

void fill_rect(Canvas& canvas, Rect r, Colour c) {
  for (int y = r.y; y < r.bottom(); ++y) {
    for (int x = r.x; x < r.right(); ++x) canvas.set(x, y, c);
  }
}

void frame_rect(Canvas& canvas, Rect r, Colour c) {
  hline(canvas, r.x, r.right() - 1, r.y, c);
  hline(canvas, r.x, r.right() - 1, r.bottom() - 1, c);
  vline(canvas, r.x, r.y, r.bottom() - 1, c);
  vline(canvas, r.right() - 1, r.y, r.bottom() - 1, c);
}

void hline(Canvas& canvas, int x0, int x1, int y, Colour c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) canvas.set(x, y, c);
}

void vline(Canvas& canvas, int x, int y0, int y1, Colour c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) canvas.set(x, y, c);
}

void line(Canvas& canvas, int x0, int y0, int x1, int y1, Colour c) {
  int dx = std::abs(x1 - x0);
  int dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1;
  int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    canvas.set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void thick_line(Canvas& canvas, Point a, Point b, double width, Colour c) {
  double r = width / 2;
  int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r));
  int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
  int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r));
  int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
  double vx = b.x - a.x;
  double vy = b.y - a.y;
  double len2 = vx * vx + vy * vy;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5 - a.x;
      double py = y + 0.5 - a.y;
      double t = len2 > 0 ? std::clamp((px * vx + py * vy) / len2, 0.0, 1.0) : 0.0;
      double ex = px - t * vx;
      double ey = py - t * vy;
      if (ex * ex + ey * ey <= r * r) canvas.set(x, y, c);
    }
  }
}

void bevel(Canvas& canvas, Rect r, Colour light, Colour dark, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    Rect k = r.inset(i);
    hline(canvas, k.x, k.right() - 2, k.y, light);
    vline(canvas, k.x, k.y, k.bottom() - 2, light);
    hline(canvas, k.x + 1, k.right() - 1, k.bottom() - 1, dark);
    vline(canvas, k.right() - 1, k.y + 1, k.bottom() - 1, dark);
  }
}

void fill_ellipse(Canvas& canvas, Point centre, double rx, double ry, Colour c) {
  int x0 = static_cast<int>(std::floor(centre.x - rx));
  int x1 = static_cast<int>(std::ceil(centre.x + rx));
  int y0 = static_cast<int>(std::floor(centre.y - ry));
  int y1 = static_cast<int>(std::ceil(centre.y + ry));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double dx = (x + 0.5 - centre.x) / rx;
      double dy = (y + 0.5 - centre.y) / ry;
      if (dx * dx + dy * dy <= 1.0) canvas.set(x, y, c);
    }
  }
}

void ring(Canvas& canvas, Point centre, double rx, double ry, double thickness, Colour c) {
  int x0 = static_cast<int>(std::floor(centre.x - rx));
  int x1 = static_cast<int>(std::ceil(centre.x + rx));
  int y0 = static_cast<int>(std::floor(centre.y - ry));
  int y1 = static_cast<int>(std::ceil(centre.y + ry));
  double irx = rx - thickness;
  double iry = ry - thickness;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      double px = x + 0.5 - centre.x;
      double py = y + 0.5 - centre.y;
      double outer = (px / rx) * (px / rx) + (py / ry) * (py / ry);
      bool inside_inner =
          irx > 0 && iry > 0 && (px / irx) * (px / irx) + (py / iry) * (py / iry) <= 1.0;
      if (outer <= 1.0 && !inside_inner) canvas.set(x, y, c);
    }
  }
}

void fill_polygon(Canvas& canvas, std::span<const Point> points, Colour c) {
  if (points.size() < 3) return;
  double top = points[0].y;
  double bottom = points[0].y;
  for (const Point& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<double> crossings;
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      Point a = points[i];
      Point b = points[(i + 1) % points.size()];
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
        crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      int x0 = static_cast<int>(std::ceil(crossings[i] - 0.5));
      int x1 = static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1;
      for (int x = x0; x <= x1; ++x) canvas.set(x, y, c);
    }
  }
}

void vertical_gradient(Canvas& canvas, Rect r, std::span<const Colour> stops, double t0,
                       double t1) {
  for (int y = r.y; y < r.bottom(); ++y) {
    double t = r.h > 1 ? t0 + (t1 - t0) * (y - r.y) / (r.h - 1) : t0;
    for (int x = r.x; x < r.right(); ++x) canvas.set(x, y, ramp(stops, t, x, y));
  }
}

void blit(Canvas& dst, const Canvas& src, int x, int y, bool transparent) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) {
      Colour c = src.at(sx, sy);
      if (!transparent || c != 0) dst.set(x + sx, y + sy, c);
    }
  }
}

void stamp(Canvas& dst, const Canvas& src, int x, int y, Colour c) {
  for (int sy = 0; sy < src.height(); ++sy) {
    for (int sx = 0; sx < src.width(); ++sx) {
      if (src.at(sx, sy) != 0) dst.set(x + sx, y + sy, c);
    }
  }
}

Canvas cut(const Canvas& src, Rect r) {
  Canvas out(r.w, r.h);
  for (int y = 0; y < r.h; ++y) {
    for (int x = 0; x < r.w; ++x) out.set(x, y, src.at(r.x + x, r.y + y));
  }
  return out;
}

Canvas trimmed(const Canvas& src) {
  int left = src.width();
  int right = -1;
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      if (src.at(x, y) != 0) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  if (right < left) return Canvas(0, src.height());
  return cut(src, {left, 0, right - left + 1, src.height()});
}

Canvas scaled(const Canvas& src, int factor) {
  Canvas out(src.width() * factor, src.height() * factor);
  for (int y = 0; y < out.height(); ++y) {
    for (int x = 0; x < out.width(); ++x) out.set(x, y, src.at(x / factor, y / factor));
  }
  return out;
}

namespace {

Canvas scale2x(const Canvas& src) {
  Canvas out(src.width() * 2, src.height() * 2);
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      Colour e = src.at(x, y);
      Colour b = src.at(x, y - 1);
      Colour d = src.at(x - 1, y);
      Colour f = src.at(x + 1, y);
      Colour h = src.at(x, y + 1);
      bool active = b != h && d != f;
      out.set(2 * x, 2 * y, active && d == b ? d : e);
      out.set(2 * x + 1, 2 * y, active && b == f ? f : e);
      out.set(2 * x, 2 * y + 1, active && d == h ? d : e);
      out.set(2 * x + 1, 2 * y + 1, active && h == f ? f : e);
    }
  }
  return out;
}

Canvas scale3x(const Canvas& src) {
  Canvas out(src.width() * 3, src.height() * 3);
  for (int y = 0; y < src.height(); ++y) {
    for (int x = 0; x < src.width(); ++x) {
      Colour a = src.at(x - 1, y - 1);
      Colour b = src.at(x, y - 1);
      Colour c = src.at(x + 1, y - 1);
      Colour d = src.at(x - 1, y);
      Colour e = src.at(x, y);
      Colour f = src.at(x + 1, y);
      Colour g = src.at(x - 1, y + 1);
      Colour h = src.at(x, y + 1);
      Colour i = src.at(x + 1, y + 1);
      Colour o[9] = {e, e, e, e, e, e, e, e, e};
      if (b != h && d != f) {
        o[0] = d == b ? d : e;
        o[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
        o[2] = b == f ? f : e;
        o[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
        o[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
        o[6] = d == h ? d : e;
        o[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
        o[8] = h == f ? f : e;
      }
      for (int k = 0; k < 9; ++k) out.set(3 * x + k % 3, 3 * y + k / 3, o[k]);
    }
  }
  return out;
}

}  // namespace

Canvas smooth_scaled(const Canvas& src, int factor) {
  switch (factor) {
    case 2:
      return scale2x(src);
    case 3:
      return scale3x(src);
    case 4:
      return scale2x(scale2x(src));
    case 6:
      return scale3x(scale2x(src));
    default:
      return scaled(src, factor);
  }
}

Canvas grown(const Canvas& mask) {
  Canvas out(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      bool on = false;
      for (int dy = -1; dy <= 1 && !on; ++dy) {
        for (int dx = -1; dx <= 1 && !on; ++dx) on = mask.at(x + dx, y + dy) != 0;
      }
      out.set(x, y, on ? 1 : 0);
    }
  }
  return out;
}

Canvas shifted(const Canvas& mask, int dx, int dy) {
  Canvas out(mask.width(), mask.height());
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) out.set(x, y, mask.at(x - dx, y - dy));
  }
  return out;
}

}  // namespace artgen
