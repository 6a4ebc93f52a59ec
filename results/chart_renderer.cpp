// The charts, drawn by Qt Charts into a scene and painted into SVG or PNG.
#include "results/chart_renderer.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <memory>

namespace results {

namespace {

constexpr int kWidth = 1100;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Tall enough for a bar per machine, up to a height any image can have:
// with very many machines the bars get thin rather than the image huge.
constexpr int kLegendMachines = 30;

int chartHeight(const Report& report) {
  const int rows = std::max<int>(1, static_cast<int>(report.tables.front().rows.size()));
  const int machines = static_cast<int>(report.collection->machines.size());
  const int perRow = std::clamp(machines * 7 + 12, 14, std::max(14, 6000 / rows));
  return 160 + rows * perRow + (machines <= kLegendMachines ? 0 : -40);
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
  for (std::size_t m = 0; m < machines.size(); ++m) {
    auto* set = new QBarSet(text(machineLabel(m) + ": " + machines[m].name));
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
  chart->legend()->setVisible(machines.size() <= kLegendMachines);
  return chart;
}

}  // namespace

std::string renderChart(const Report& report, ChartFormat format) {
  const int height = chartHeight(report);
  QGraphicsScene scene;
  auto speed = barChart(report, "Relative speed (" + text(report.baseline) + " = 1; longer is faster)",
                        "relative speed", [](const Cell& cell) { return cell.relative; });
  auto spread = barChart(report, "Alignment spread: (slowest copy \u2212 fastest copy) / fastest copy",
                         "alignment spread (%)", [](const Cell& cell) -> std::optional<double> {
                           if (!cell.alignmentSpread) return std::nullopt;
                           return *cell.alignmentSpread * 100;
                         });
  speed->setGeometry(0, 0, kWidth, height);
  spread->setGeometry(0, height, kWidth, height);
  scene.addItem(speed.get());
  scene.addItem(spread.get());
  const QRectF area(0, 0, kWidth, 2 * height);
  scene.setSceneRect(area);
  QApplication::processEvents();  // lets the charts lay themselves out

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (format == ChartFormat::svg) {
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kWidth, 2 * height));
    generator.setViewBox(area);
    generator.setTitle("CompareStr results");
    QPainter painter(&generator);
    scene.render(&painter, area, area);
  } else {
    QImage image(kWidth, 2 * height, QImage::Format_RGB32);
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
  return buffer.data().toStdString();
}

}  // namespace results
