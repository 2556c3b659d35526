// A simulated host with the dialog layout builder's two plug-in objects registered, as the module
// entry registers them, and helpers that place control objects the way the placing tools do and
// read their parameters back through the host's own record store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimHost.h"
#include "SimPluginObjects.h"
#include "korvane/HostRecords.h"

class BuilderTest : public HostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    QNObjectHandle Layer() { return KorvaneSim::GetDocument().ActiveLayer(); }
    // A control object of the type at the point, turned by the angle, recalculated by the host.
    QNObjectHandle Place(const std::string& type, double x, double y, double angle = 0);
    // A control object the host has not recalculated yet.
    QNObjectHandle PlaceUnrecalculated(const std::string& type, double x, double y, double angle = 0);
    // The host regenerates the object (selector 153) and sends the recalculations due.
    void Recalculate(QNObjectHandle object);
    static void Drain() { KorvaneSim::GetPluginObjects().DrainRecalculations(); }

    // Parameter values as the host's record holds them; Text in the ANSI code page, as the module
    // reads it.
    static std::string Text(QNObjectHandle object, const std::string& name);
    static double Real(QNObjectHandle object, const std::string& name);
    static int32_t Long(QNObjectHandle object, const std::string& name);
    static bool Visible(QNObjectHandle object, const std::string& name);
    static bool Enabled(QNObjectHandle object, const std::string& name);
    static void SetText(QNObjectHandle object, const std::string& name, const std::string& value);
    static void SetReal(QNObjectHandle object, const std::string& name, double value);
    static void SetLong(QNObjectHandle object, const std::string& name, int32_t value);
    // The object's matrix as the host reports it (selector 297).
    static TransformMatrix MatrixOf(QNObjectHandle object);
    // Expects the object's matrix to be no turn, at exactly (x, y).
    static void ExpectUnturnedAt(QNObjectHandle object, double x, double y);
    // The plug-in objects of the layer with the universal name, in list order.
    std::vector<QNObjectHandle> ObjectsNamed(const std::string& universalName);
    // What the object's last recalculation drew: the object's members.
    static std::vector<KorvaneSim::SimDrawObject*> Drawn(QNObjectHandle object);

    KorvaneSim::SimModule* fModule = nullptr;
};

std::string Str(const class TXString& text);
