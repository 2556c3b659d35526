// Shared fixture of the node viewer's tests: the simulated host with the fixture documents of
// tests/data/node_viewer read from their host document files, the node queries the viewer made,
// the surface log, and checks that every surface and image was released.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDialogScript.h"
#include "SimDialogs.h"
#include "SimDocument.h"
#include "SimDocumentFile.h"
#include "SimDrawing.h"
#include "SimHost.h"
#include "SimNodeMarks.h"
#include "SimSDK.h"
#include "TestFiles.h"
#include "win/WindowStandIn.h"

class NodeViewerFixture : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        fImages = KorvaneSim::GetDrawing().liveImages;
    }
    void TearDown() override {
        EXPECT_EQ(KorvaneSim::GetDrawing().liveContexts, 0) << "surfaces not released";
        EXPECT_EQ(KorvaneSim::GetDrawing().liveImages, fImages) << "images not released";
        HostFixture::TearDown();
    }

    // Reads tests/data/node_viewer/<name> into the host's document.
    void OpenDocument(const std::string& name) {
        std::string error;
        ASSERT_TRUE(KorvaneSim::OpenDocumentFile(SourcePath("tests/data/node_viewer/" + name), &error)) << error;
    }
    static KorvaneSim::SimDocument& Doc() { return KorvaneSim::GetDocument(); }
    // The handle of the node of that name.
    static QNObjectHandle Named(const std::string& name) {
        KorvaneSim::SimDrawObject* object = Doc().FindByName(name);
        return object ? object->Handle() : nullptr;
    }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
    static std::vector<std::string> TakeDrawLog() {
        std::vector<std::string> out;
        out.swap(KorvaneSim::GetDrawing().log);
        return out;
    }
    static KorvaneSim::SimDialogs& Engine() { return KorvaneSim::GetDialogs(); }
    // The bytes of a node and everything on its lists, as the host keeps them.
    static uint64_t FullSize(const KorvaneSim::SimDrawObject* o) {
        uint64_t size = o->block ? KorvaneSim::SimHost::Get().HandleSize(o->block) : o->record.size();
        for (const KorvaneSim::SimDrawObject* a = o->auxFirst; a; a = a->next) size += FullSize(a);
        for (const KorvaneSim::SimDrawObject* m = o->first; m; m = m->next) size += FullSize(m);
        return size;
    }
    static uint64_t FullSize(QNObjectHandle node) { return FullSize(Doc().Peek(node)); }
    // "%IX" of a handle, as the viewer writes it.
    static std::string Hex(const void* handle) {
        char text[32];
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(handle)));
        return text;
    }
    // Runs a script's text form as the next dialog's script, with more steps built in C++.
    static KorvaneSim::SimDialogScript Script(const std::string& text) {
        if (text.empty()) return KorvaneSim::SimDialogScript();
        std::string error;
        auto scripts = KorvaneSim::SimDialogScript::Parse(text, "(test)", &error);
        EXPECT_TRUE(scripts && scripts->size() == 1) << error;
        return scripts && !scripts->empty() ? (*scripts)[0] : KorvaneSim::SimDialogScript();
    }

private:
    int32_t fImages = 0;
};
