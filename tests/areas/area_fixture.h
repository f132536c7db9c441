#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/messages.h"
#include "support/test_env.h"

namespace tvtest {

// The forms of one area made as the program makes them, in its order, in a
// working folder with the delivered data; message boxes answer OK and are
// recorded. Each form is destroyed in reverse order at the end.
class AreaFixture : public ::testing::Test {
protected:
    template <typename T> void create(T*& form) {
        form = new T;
        m_destroy.push_back([&form] {
            delete form;
            form = nullptr;
        });
    }

    void SetUp() override {
        tv::ui::clearShownMessages();
        tv::ui::setAnswerer([](const tv::ui::ShownMessage&) { return tv::ui::Answer::Ok; });
        tv::ui::setFileAnswerer([](const tv::ui::FileDialogRequest&) { return QString(); });
        m_folder = std::make_unique<WorkingFolder>(true);
        tv::ui::setDataDir(sourceDataDir());
    }

    void TearDown() override {
        for (auto it = m_destroy.rbegin(); it != m_destroy.rend(); ++it)
            (*it)();
        m_destroy.clear();
        m_folder.reset();
        tv::ui::setAnswerer({});
        tv::ui::setFileAnswerer({});
        tv::ui::clearShownMessages();
    }

private:
    std::unique_ptr<WorkingFolder> m_folder;
    std::vector<std::function<void()>> m_destroy;
};

} // namespace tvtest
