#pragma once
// One application object and a message recorder per test, as the host provides them.
#include "common/MessageRecorder.h"
#include "classlib/Application.h"

#include <gtest/gtest.h>
#include <memory>

class VisualTest : public ::testing::Test {
protected:
    std::unique_ptr<TApplication> app = std::make_unique<TApplication>();
    MessageRecorder messages;
};
