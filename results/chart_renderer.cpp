// The charts, drawn by Qt Charts into a scene and painted into SVG or PNG.
#include "results/chart_renderer.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <memory>

#include "results/report_texts.h"

namespace results {

namespace {

constexpr int kWidth = 1100;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Tall enough for a bar per machine and for a label's line of text (Qt
// Charts elides a category label to "..." when its row is lower than the
// text), up to a height any image can have: with very many machines the
// bars get thin rather than the image huge.
constexpr int kLegendMachines = 30;
constexpr int kLabelRow = 26;
constexpr int kKeyLine = 20;
// Below this the toolkit has no room for the value axis and cuts its
// numbers and title to "...": a table of a few rows gets this much.
constexpr int kLeastPlotHeight = 120;

int chartHeight(const Report& report) {
  const int rows = std::max<int>(1, static_cast<int>(report.tables.front().rows.size()));
  const int machines = static_cast<int>(report.collection->machines.size());
  const int perRow = std::clamp(machines * 7 + 14, kLabelRow, std::max(kLabelRow, 6000 / rows));
  return 160 + std::max(rows * perRow, kLeastPlotHeight) + (machines <= kLegendMachines ? 0 : -40);
}

// The legend shows only the keys M1, M2, ...: machine names are long and
// alike, and Qt cuts legend texts until they look the same. The names
// stand in full in this list under the charts.
QString machineKeyLine(const Report& report, std::size_t m) {
  std::string line = machineLabel(m) + ": " + report.collection->machines[m].name;
  if (!hasBaseline(report, m)) line += " (no baseline: no relative speeds)";
  return text(line);
}

// One horizontal grouped-bar chart: a category per algorithm, rank 1 on top,
// a bar set per machine.
std::unique_ptr<QChart> barChart(const Report& report, const QString& title, const QString& axisTitle,
                                 const std::function<std::optional<double>(const Cell&)>& value) {
  const Table& table = report.tables.front();
  const auto& machines = report.collection->machines;
  auto chart = std::make_unique<QChart>();
  chart->setTitle(title);
  chart->setAnimationOptions(QChart::NoAnimation);
  auto* series = new QHorizontalBarSeries;
  series->setBarWidth(0.8);
  double largest = 0;
  // Horizontal bar sets stack bottom-up within a category too: adding them
  // from the last machine puts M1 on top, and the legend turned round
  // keeps M1 first.
  for (std::size_t m = machines.size(); m-- > 0;) {
    auto* set = new QBarSet(text(machineLabel(m)));
    // Horizontal categories run bottom-up: walk the ranking backwards.
    for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row) {
      const double v = value(row->cells[m]).value_or(0.0);
      largest = std::max(largest, v);
      *set << v;
    }
    series->append(set);
  }
  chart->addSeries(series);
  QStringList categories;
  for (auto row = table.rows.rbegin(); row != table.rows.rend(); ++row)
    categories << text(std::to_string(row->rank) + ". " + row->algorithm);
  auto* names = new QBarCategoryAxis;
  names->append(categories);
  chart->addAxis(names, Qt::AlignLeft);
  series->attachAxis(names);
  auto* values = new QValueAxis;
  values->setTitleText(axisTitle);
  values->setRange(0, largest > 0 ? largest * 1.05 : 1.0);
  values->applyNiceNumbers();
  chart->addAxis(values, Qt::AlignBottom);
  series->attachAxis(values);
  chart->legend()->setAlignment(Qt::AlignBottom);
  chart->legend()->setReverseMarkers(true);
  chart->legend()->setVisible(machines.size() <= kLegendMachines);
  return chart;
}

// The SVG names the font as the toolkit calls it ("Sans Serif"), which no
// browser knows: it would fall back to a serif face of other widths, and
// the labels would stand off their axis. The texts were measured in the
// system's sans face (DejaVu Sans here); the list names it and faces of the
// same widths, with the generic family last.
constexpr char kBrowserFontFamilies[] = "font-family=\"'DejaVu Sans', 'Bitstream Vera Sans', Verdana, sans-serif\"";

std::string withBrowserFonts(const std::string& svg) {
  static const QRegularExpression family(QStringLiteral("font-family=\"[^\"]*\""));
  return QString::fromStdString(svg).replace(family, QString::fromLatin1(kBrowserFontFamilies)).toStdString();
}

}  // namespace

std::string renderChart(const Report& report, ChartFormat format) {
  const int height = chartHeight(report);
  QGraphicsScene scene;
  auto speed = barChart(report, "Relative speed (" + text(report.baseline) + " = 1; longer is faster)",
                        "relative speed", [](const Cell& cell) { return cell.relative; });
  auto spread = barChart(report, "Alignment spread: (slowest copy \u2212 fastest copy) / mean of the two",
                         "alignment spread (%)", [](const Cell& cell) { return cell.alignmentSpread; });
  speed->setGeometry(0, 0, kWidth, height);
  spread->setGeometry(0, height, kWidth, height);
  scene.addItem(speed.get());
  scene.addItem(spread.get());
  const std::size_t machines = report.collection->machines.size();
  for (std::size_t m = 0; m < machines; ++m) {
    auto* key = scene.addSimpleText(machineKeyLine(report, m));  // the scene owns it
    key->setPos(40, 2 * height + static_cast<int>(m) * kKeyLine);
  }
  const int fullHeight = 2 * height + static_cast<int>(machines) * kKeyLine + 20;
  const QRectF area(0, 0, kWidth, fullHeight);
  scene.setSceneRect(area);
  QApplication::processEvents();  // lets the charts lay themselves out

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == ChartFormat::Svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kWidth, fullHeight));
    generator.setViewBox(area);
    generator.setTitle("CompareStr results");
    QPainter painter(&generator);
    scene.render(&painter, area, area);
  } else {
    QImage image(kWidth, fullHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      scene.render(&painter, area, area);
    }
    image.save(&buffer, "PNG");
  }
  // The scene must not delete the charts it was lent.
  scene.removeItem(speed.get());
  scene.removeItem(spread.get());
  if (format == ChartFormat::Svg) return withBrowserFonts(buffer.data().toStdString());
  return buffer.data().toStdString();
}

}  // namespace results
