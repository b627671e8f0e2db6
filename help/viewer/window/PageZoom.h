// The help page's zoom: a level in percent, moved in steps a reader notices
// and kept between 50 and 300 %, applied to the page view's text whatever
// page it shows. The pages give their text sizes in points, which the view's
// own zoom does not touch, so every text size of the page is scaled; a page
// loaded afresh is scaled again from its compiled sizes. Ctrl+wheel over
// the page steps the level instead of the view's own one-point steps.
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QTextEdit;

namespace zelmora::help {

class PageZoom final : public QObject {
public:
    static constexpr int kActualSize = 100;

    // Watches `view`'s wheel; `changed` is called after every new level.
    PageZoom(QTextEdit& view, std::function<void(int percent)> changed);

    int percent() const { return percent_; }
    void zoomIn();
    void zoomOut();
    void actualSize();
    // Scales a page the view has just loaded, or rescales the one shown.
    void apply();

    // The levels a step moves between, smallest first.
    static const std::vector<int>& levels();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setPercent(int percent);

    QTextEdit& view_;
    std::function<void(int)> changed_;
    int percent_ = kActualSize;
    // The factor the shown text carries and the document revision it was
    // applied at; a reloaded page has another revision and its own sizes.
    double appliedFactor_ = 1.0;
    int appliedRevision_ = -1;
};

} // namespace zelmora::help
