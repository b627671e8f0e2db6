#include "app/session/CalculationSession.h"

#include "setup/SetupInput.h"

#include <utility>

namespace zelmora {

CalculationSession::CalculationSession(char decimalMark, QObject* parent)
    : QObject(parent), decimalMark_(decimalMark) {}

template <typename Edit> void CalculationSession::edit(Edit&& change) {
    setup::SetupDocument changed = document_;
    std::forward<Edit>(change)(changed);
    if (changed == document_) {
        return;
    }
    const bool wasChanged = isChanged();
    document_ = std::move(changed);
    emit documentChanged();
    if (isChanged() != wasChanged) {
        emit changedFlagChanged(isChanged());
    }
}

void CalculationSession::setSpeakerCount(int count) {
    edit([count](setup::SetupDocument& doc) { doc.speakerCount = count; });
}

void CalculationSession::setUnit(DistanceUnit unit) {
    edit([unit](setup::SetupDocument& doc) {
        // The lists stay in their unit until they are told otherwise.
        const DistanceUnit lists = doc.nearUnit();
        doc.unit = unit;
        doc.nearListsUnit = lists == unit ? std::nullopt : std::optional(lists);
    });
}

void CalculationSession::setNearUnit(DistanceUnit unit) {
    edit([unit](setup::SetupDocument& doc) {
        doc.nearListsUnit = unit == doc.unit ? std::nullopt : std::optional(unit);
    });
}

void CalculationSession::setLossPerDoubling(const std::string& text) {
    edit([&text](setup::SetupDocument& doc) { doc.lossPerDoubling = text; });
}

void CalculationSession::setEntry(Channel channel, Family family, const std::string& text) {
    edit([&](setup::SetupDocument& doc) { doc.channel(channel)[family] = text; });
}

void CalculationSession::setAdvanced(bool on) {
    edit([on](setup::SetupDocument& doc) { doc.advanced = on; });
}

void CalculationSession::setNearIndex(Channel channel, int index) {
    edit([&](setup::SetupDocument& doc) { doc.measurement(channel).nearIndex = index; });
}

void CalculationSession::setNearSpl(Channel channel, const std::string& text) {
    edit([&](setup::SetupDocument& doc) { doc.measurement(channel).nearSpl = text; });
}

void CalculationSession::setSpotSpl(Channel channel, const std::string& text) {
    edit([&](setup::SetupDocument& doc) { doc.measurement(channel).spotSpl = text; });
}

void CalculationSession::setReportTarget(const std::optional<setup::SetupReportTarget>& target) {
    edit([&](setup::SetupDocument& doc) { doc.reportTarget = target; });
}

const CalculationOutcome& CalculationSession::calculate(const RoundDownSink& roundDownSink) {
    // The engine state is rewritten by the run: nothing may take the old
    // results for its own while it goes on.
    last_.reset();
    const PeakSplInput input = setup::peakSplInput(document_, decimalMark_);
    CalculationOutcome outcome{engine_.run(input, roundDownSink), document_, std::nullopt};
    if (outcome.run.ok()) {
        outcome.results =
            setup::resultsExport(engine_, outcome.run, input.speakerCount, decimalMark_);
    }
    last_ = std::move(outcome);
    emit outcomeChanged();
    return *last_;
}

const CalculationOutcome* CalculationSession::results() const {
    return last_ && last_->results ? &*last_ : nullptr;
}

void CalculationSession::keptIn(const QString& path) {
    const bool wasChanged = isChanged();
    onDisk_ = document_;
    if (wasChanged) {
        emit changedFlagChanged(false);
    }
    if (path != path_) {
        path_ = path;
        emit pathChanged(path_);
    }
}

} // namespace zelmora
