// The check of a row of a refusal table: the validator's answer against the message the
// row expects, so that a refusal with the wrong words fails as surely as none at all.
#pragma once

#include <gtest/gtest.h>
#include <optional>

#include "platform/core/Refusal.h"

// Success when `refusal` carries exactly `expected`, or when `expected` is nullptr and
// nothing was refused.
inline ::testing::AssertionResult refusesWith(const std::optional<Refusal>& refusal, const char* expected)
{
    if (!expected) {
        if (!refusal)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "refused with \"" << refusal->message << "\", expected no refusal";
    }
    if (!refusal)
        return ::testing::AssertionFailure() << "accepted, expected \"" << expected << "\"";
    if (refusal->message != expected)
        return ::testing::AssertionFailure()
               << "refused with \"" << refusal->message << "\", expected \"" << expected << "\"";
    return ::testing::AssertionSuccess();
}
