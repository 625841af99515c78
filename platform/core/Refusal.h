// Why a run does not start: the settings it was given cannot be computed.
#pragma once

#include <string>

struct Refusal {
    std::string message;   // for the user; empty where the dialog refuses without a word
};
