/*
 * Shows a rolling temperature trace. A one-second timer writes the global CurrentTemperature into
 * the global TemperatureRing at SampleIndex, moves the index on with wrap-around and redraws the
 * chart from the whole ring. Points go oldest first, each labelled with a time counted back from
 * now. The clock used for the labels can be replaced through setTraceClockForTests; while none is
 * set, the wall clock is used.
 */
#include "display_app/views/temperature_trace_view.h"

#include <QTime>
#include <algorithm>
#include <utility>

#include "display_app/model/globals.h"
#include "display_app/test_seams.h"

namespace morvit {
namespace {

// A function-local static, so the hook exists on its first use whatever the order of start-up.
TfrmTemperatureTrace::Clock &clockHook() {
  static TfrmTemperatureTrace::Clock clock;
  return clock;
}

QDateTime now() {
  const TfrmTemperatureTrace::Clock &clock = clockHook();
  return clock ? clock() : QDateTime::currentDateTime();
}

constexpr int kChartMarginWidth = 80;
constexpr int kChartMarginHeight = 60;

}  // namespace

// The previous clock is handed back so a caller can put it back afterwards.
TraceClock setTraceClockForTests(TraceClock clock) { return std::exchange(clockHook(), std::move(clock)); }

TfrmTemperatureTrace::TfrmTemperatureTrace(ui::Component *owner)
    : ClientAreaView(owner, staticMetaObject.className(), QStringLiteral("frmTemperatureTrace"), true) {
  chartTemperature = new ui::LineChart(this);
  chartTemperature->setName(QStringLiteral("chartTemperature"));
  chartTemperature->setParentControl(this);
  chartTemperature->setTitle(QStringLiteral("Temperature"));
  chartTemperature->setBackWallColor(platform::clWhite);
  chartTemperature->SetLeftAxis(0, 100);
  chartTemperature->setSeriesColor(platform::RGB(255, 0, 0));

  OnResize = [this](ui::Control *sender) { FrameResize(sender); };

  tmrMain = new ui::Timer(this);
  tmrMain->setName(QStringLiteral("tmrMain"));
  tmrMain->setInterval(1000);
  tmrMain->OnTimer = [this](ui::Timer *sender) { tmrMainTimer(sender); };
  tmrMain->setEnabled(true);

  SampleIndex = 0;
  // The series starts empty: no clearing first.
  addRingPoints();
  FrameResize(this);
}

void TfrmTemperatureTrace::tmrMainTimer(ui::Timer *) {
  // An index outside the ring is reset before it is written through.
  if (SampleIndex < 0 || SampleIndex >= kTemperatureRingSize) SampleIndex = 0;
  TemperatureRing[SampleIndex] = CurrentTemperature;
  ++SampleIndex;
  if (SampleIndex >= kTemperatureRingSize) SampleIndex = 0;
  RedrawTrace();
}

void TfrmTemperatureTrace::FrameResize(ui::Control *) {
  const QRect client = clientRect();
  // The chart keeps 80 by 60 pixels of margin, centred, and shrinks to zero size when the frame is
  // smaller than that.
  const int w = std::max(client.width() - kChartMarginWidth, 0);
  const int h = std::max(client.height() - kChartMarginHeight, 0);
  chartTemperature->setBounds(client.left() + (client.width() - w) / 2, client.top() + (client.height() - h) / 2, w, h);
}

void TfrmTemperatureTrace::RedrawTrace() {
  chartTemperature->Clear();
  addRingPoints();
}

// start is the slot written next, which holds the oldest sample, and point n is labelled now minus
// (size − 1 − n) seconds, so the newest point is labelled now. Example: with a ring of 4 and
// SampleIndex 1, slots 1, 2, 3 and 0 are labelled now − 3 s, − 2 s, − 1 s and now.
void TfrmTemperatureTrace::addRingPoints() {
  const QTime t = now().time();
  const int start = std::clamp(SampleIndex, 0, kTemperatureRingSize - 1);
  int k = kTemperatureRingSize - 1;
  for (int n = 0; n < kTemperatureRingSize; ++n, --k) {
    const int i = (start + n) % kTemperatureRingSize;
    chartTemperature->Add(TemperatureRing[i], t.addSecs(-k).toString(QStringLiteral("hh:mm:ss")));
  }
}

}  // namespace morvit
