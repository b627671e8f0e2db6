// The headroom report's target and safety margin as typed, and the 2.83 V
// to 1 W sensitivity converter. The first byte picks the decimal mark; the
// rest is four texts split at line breaks: target, safety margin, 2.83 V
// sensitivity and impedance, each read as a user types it. The last 16
// bytes also go to the converter as two raw doubles, for the values no text
// spells (infinities, NaNs, the smallest numbers). Accepted values must lie
// in their documented ranges, results must be finite and the conversion
// must follow its formula; every refusal carries a message.
#include "engine/NumberText.h"
#include "engine/ReportTarget.h"
#include "engine/SensitivityConversion.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <variant>

namespace {

void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "reporttarget fuzz: %s\n", what);
        std::abort();
    }
}

void checkTarget(std::string_view targetText, std::string_view marginText, char mark) {
    using namespace zelmora;
    const auto read = readReportTarget(targetText, marginText, mark);
    const std::optional<double> target = parseNumber(targetText, mark);
    const std::optional<double> margin = parseNumber(marginText, mark);
    const bool usable =
        target && margin && isTargetInRange(*target) && isSafetyMarginInRange(*margin);
    if (const auto* accepted = std::get_if<ReportTarget>(&read)) {
        require(usable, "a target or margin outside its range was accepted");
        require(accepted->targetDb >= kMinTargetDb && accepted->targetDb <= kMaxTargetDb,
                "accepted target outside 0 to 150 dB");
        require(accepted->safetyMarginDb >= kMinSafetyMarginDb &&
                    accepted->safetyMarginDb <= kMaxSafetyMarginDb,
                "accepted margin outside 0 to 20 dB");
        require(accepted->targetDb == *target && accepted->safetyMarginDb == *margin,
                "the accepted values are not the typed ones");
        require(std::isfinite(accepted->requiredDb()), "required level not finite");
        require(!checkReportTarget(*accepted), "an accepted target fails its own check");
        return;
    }
    const std::string& message = std::get<std::string>(read);
    require(!usable, "a usable target and margin were refused");
    require(!message.empty(), "a refusal without a message");
    // The message names the value refused first.
    const bool targetFirst = !target || !isTargetInRange(*target);
    require(message.find(targetFirst ? "target level" : "safety margin") != std::string::npos,
            "the message names the wrong value");
}

void checkConversion(double sensitivityDb, double impedanceOhms) {
    const zelmora::SensitivityConversion converted =
        zelmora::sensitivityAt1Watt(sensitivityDb, impedanceOhms);
    if (!converted.ok()) {
        require(!converted.error.empty(), "a refused conversion without a message");
        const double expected = sensitivityDb - 10 * std::log10(8 / impedanceOhms);
        require(!std::isfinite(sensitivityDb) || !(impedanceOhms > 0) ||
                    !std::isfinite(impedanceOhms) || !std::isfinite(expected),
                "a convertible pair was refused");
        return;
    }
    require(converted.error.empty(), "a conversion with a message");
    require(std::isfinite(sensitivityDb) && std::isfinite(impedanceOhms) && impedanceOhms > 0,
            "a sensitivity or impedance that is no number was converted");
    const double db = *converted.sensitivity1W1mDb;
    require(std::isfinite(db), "a converted sensitivity that is not finite");
    // 2.83 V is 1 W into 2.83^2 = 8.0089 ohms, which the converter rounds
    // to 8: its figure stays within 0.005 dB of the exact one.
    const double exact = sensitivityDb - 10 * std::log10(2.83 * 2.83 / impedanceOhms);
    const double tolerance = 0.005 + 1e-12 * (std::fabs(sensitivityDb) + std::fabs(exact));
    require(std::fabs(db - exact) <= tolerance, "the conversion strays from the formula");
    // More impedance, more power from 2.83 V: never a lower 1 W figure.
    if (impedanceOhms < 1e300) {
        const auto higher = zelmora::sensitivityAt1Watt(sensitivityDb, impedanceOhms * 2);
        require(!higher.ok() || *higher.sensitivity1W1mDb >= db,
                "a higher impedance gave a lower figure");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char mark = (data[0] & 1) ? ',' : '.';
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::array<std::string_view, 4> texts{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size() && start <= rest.size(); ++i) {
        const std::size_t end = std::min(rest.find('\n', start), rest.size());
        texts[i] = rest.substr(start, end - start);
        start = end + 1;
    }
    checkTarget(texts[0], texts[1], mark);

    const auto sensitivity = zelmora::parseNumber(texts[2], mark);
    const auto impedance = zelmora::parseNumber(texts[3], mark);
    if (sensitivity && impedance) {
        checkConversion(*sensitivity, *impedance);
    }
    if (rest.size() >= 2 * sizeof(double)) {
        double raw[2];
        std::memcpy(raw, rest.data() + rest.size() - sizeof raw, sizeof raw);
        checkConversion(raw[0], raw[1]);
    }
    return 0;
}
