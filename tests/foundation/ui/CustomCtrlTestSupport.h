// Shared fixture of the owner-drawn control tests: the simulated host with a top window on the
// stand-in screen, the surface call log, and leak checks of contexts, images and windows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDrawing.h"
#include "kvmm/KVMM.h"
#include "win/Gdi.h"
#include "win/WindowStandIn.h"

class CustomCtrlFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fWindow = Win::StandIn::CreateStandInWindow(nullptr, 0, Win::RECT{20, 30, 140, 110}, nullptr);
        fDC = Win::GetDC(fWindow);
    }
    void TearDown() override {
        Win::ReleaseDC(fWindow, fDC);
        EXPECT_EQ(Win::StandIn::LiveDeviceContexts(), 0u) << "device contexts not released";
        EXPECT_EQ(KorvaneSim::GetDrawing().liveContexts, 0) << "surfaces not released";
        EXPECT_EQ(KorvaneSim::GetDrawing().liveImageData, 0) << "image data not released";
        EXPECT_EQ(KorvaneSim::GetDrawing().liveCursorSupports, 0) << "cursor support not released";
        HostFixture::TearDown();
    }

    static std::vector<std::string>& Log() { return KorvaneSim::GetDrawing().log; }
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        out.swap(KorvaneSim::GetDrawing().log);
        return out;
    }
    static KVMM::Partition* Partition() { return KVMM::Partition::GetPartitionByIdentifier("KVMainPartition", true); }

    // Red, green, blue and alpha of one pixel of a surface.
    static std::vector<int> Pixel(cairo_surface_t* surface, int x, int y) {
        cairo_surface_flush(surface);
        const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
    }

    Win::HWND fWindow = nullptr;
    Win::HDC fDC = nullptr;
};
