/*
 * Drives the simulated host's meshes through the SDK and checks the results against the document
 * and mesh store the fixture exposes. CreateMesh returns both a document handle and an IMeshData
 * interface. Every interface handed out counts in LiveInterfaces until it is released, so each
 * test releases what it got. Faces go in through the SDK as index arrays built by Indexes, and
 * vertex positions go in through the mesh data into the object's byte record. Later tests check
 * the mesh data after its object is deleted, rewritten by a document transform or reset with the
 * document, and check that host block requests fail on demand.
 */
#include "SimMeshes.h"

#include <gtest/gtest.h>

#include <cstring>

#include "HostFixture.h"
#include "SimDocument.h"
#include "korvane/ISDK.h"
#include "sdk/HXMemory.h"
#include "sdk/TXGenericArray.h"

namespace {

using namespace KorvaneSim;

class SimMeshesTest : public HostFixture {
protected:
    // Builds the index array AddMeshFace takes, with the values in the order given.
    TXGenericArray Indexes(std::initializer_list<int64_t> values) {
        TXGenericArray a;
        for (int64_t v : values) a.Append(v);
        return a;
    }
    Korvane::ISDK* SDK() { return Host().SDK(); }
};

TEST_F(SimMeshesTest, MeshesAreDocumentObjectsWithMeshData) {
    Korvane::IMeshData* data = nullptr;
    // CreateMesh fills data with an interface that already counts as one live interface.
    QNObjectHandle mesh = SDK()->CreateMesh(&data);
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(SDK()->GetObjectType(mesh), SimType::kMesh);
    // The new mesh is owned by the current group's object, as any drawn object in the document is.
    EXPECT_EQ(GetDocument().Find(mesh)->owner, GetDocument().Find(GetDocument().CurrentGroup()));
    EXPECT_EQ(GetMeshes().LiveInterfaces(), 1);

    Korvane::IMeshData* again = nullptr;
    EXPECT_TRUE(SDK()->GetMeshData(mesh, &again));
    ASSERT_NE(again, nullptr);
    // A second interface on the same mesh raises the count from 1 to 2 until it is released.
    EXPECT_EQ(GetMeshes().LiveInterfaces(), 2);
    again->Release();

    QNObjectHandle polygon = GetDocument().Create(SimType::kPolygon);
    Korvane::IMeshData* none = nullptr;
    // A polygon handle and a null handle both answer false and leave the out pointer null.
    EXPECT_FALSE(SDK()->GetMeshData(polygon, &none));
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(SDK()->GetMeshData(nullptr, &none));
    data->Release();
    // With both interfaces released, the count is back at zero.
    EXPECT_EQ(GetMeshes().LiveInterfaces(), 0);
}

TEST_F(SimMeshesTest, FacesNeedSentPositionsAndALiveMesh) {
    Korvane::IMeshData* data = nullptr;
    QNObjectHandle mesh = SDK()->CreateMesh(&data);
    const WorldPt3 p{1, 2, 3};
    data->SetVertexPosition(0, &p);
    data->SetVertexPosition(2, &p);
    // The count follows the highest index set plus one, so it is 3 even though index 1 was never
    // sent.
    EXPECT_EQ(data->GetVertexCount(), 3u);
    TXGenericArray sent = Indexes({0, 2, 0});
    EXPECT_NE(SDK()->AddMeshFace(mesh, &sent), nullptr);
    // The bad faces name the unsent position 1, the index 3 past the count, and a negative index;
    // each is refused, so only the first face is kept.
    for (auto bad : {Indexes({0, 1, 2}), Indexes({0, 2, 3}), Indexes({-1, 0, 2})})
        EXPECT_EQ(SDK()->AddMeshFace(mesh, &bad), nullptr);
    EXPECT_EQ(data->GetFaceCount(), 1u);

    // A texture through slot 212 on the face reference.
    void* face = SDK()->AddMeshFace(mesh, &sent);
    ASSERT_NE(face, nullptr);
    EXPECT_FALSE(data->HasFaceTextures());
    SDK()->SetColorsOrTexture(face, 0x1234);
    EXPECT_TRUE(data->HasFaceTextures());
    int64_t value = -1;
    // The second face added is face 1 and holds the value set through its reference; face 0 never
    // got one and reads 0.
    data->GetFaceValue(1, value);
    EXPECT_EQ(value, 0x1234);
    data->GetFaceValue(0, value);
    EXPECT_EQ(value, 0);
    TXGenericArray read;
    data->GetFaceVertexIndexes(1, read);
    ASSERT_EQ(read.GetCount(), 3u);
    // Face 1 was built from {0, 2, 0}, so its middle index reads back as 2.
    EXPECT_EQ(read.GetAt(1), 2);

    // Parts: the reference answered, the id kept as the part's texture, a face's part set.
    const int32_t id = 17;
    const Korvane::MeshPartRef part = data->AddPart(&id);
    data->SetFacePart(1, part);
    EXPECT_EQ(data->GetPartCount(), 1u);
    int32_t texture = 0;
    data->GetPartTexture(0, texture);
    EXPECT_EQ(texture, 17);
    // The store keeps on face 1 the same reference that AddPart answered.
    EXPECT_EQ(GetMeshes().Find(mesh)->faces[1].part, part);

    // Finishing; the test may make the n-th finish refuse.
    GetMeshes().RefuseFinishCall(2);
    EXPECT_TRUE(data->FinishMesh(true));
    EXPECT_FALSE(data->FinishMesh(true));
    EXPECT_TRUE(data->FinishMesh(true));

    // A deleted mesh takes no face; calls through its mesh data name a deleted object.
    SDK()->DeleteObjectAndMembers(mesh, true);
    // Uses of the deleted mesh's handle are expected from here on, and TombstoneUses counts them.
    AllowTombstoneUses();
    EXPECT_EQ(SDK()->AddMeshFace(mesh, &sent), nullptr);
    data->SetVertexPosition(5, &p);
    // After the deletion the mesh data reports no vertices, and the write at index 5 is not kept.
    EXPECT_EQ(data->GetVertexCount(), 0u);
    EXPECT_GT(GetDocument().TombstoneUses(), 0u);
    data->Release();
}

// The record keeps a 16-bit count that stops at 32767; the host's own count goes on.
TEST_F(SimMeshesTest, PositionsGoIntoTheByteRecord) {
    Korvane::IMeshData* data = nullptr;
    QNObjectHandle mesh = SDK()->CreateMesh(&data);
    // Positions at 0, 1 and 40000 give a host count of 40001, taken from the highest index.
    for (uint64_t i : {0u, 1u, 40000u}) {
        const WorldPt3 p{static_cast<double>(i), -1.0, 0.5};
        data->SetVertexPosition(i, &p);
    }
    EXPECT_EQ(data->GetVertexCount(), 40001u);
    const SimDrawObject* object = GetDocument().Find(mesh);
    int16_t count = 0;
    // Reads the 16-bit count straight from the record behind the handle; 40001 does not fit, so
    // the record holds 32767.
    std::memcpy(&count, *reinterpret_cast<uint8_t**>(mesh) + kMeshCountOffset, 2);
    EXPECT_EQ(count, 32767);
    // The record holds one slot for each index up to 40000: kMeshVertexOffset + 40001 *
    // kMeshVertexSize bytes.
    EXPECT_EQ(object->record.size(), kMeshVertexOffset + 40001 * kMeshVertexSize);
    double x = 0;
    // The x of vertex 1 is the first double of the second slot.
    std::memcpy(&x, object->record.data() + kMeshVertexOffset + kMeshVertexSize, 8);
    EXPECT_EQ(x, 1.0);
    WorldPt3 read{1e100, 1e100, 1e100};
    data->GetVertexPosition(40000, read);
    EXPECT_EQ(read.x, 40000.0);
    EXPECT_EQ(read.y, -1.0);
    WorldPt3 beyond{1e100, 1e100, 1e100};
    // Index 40001 is past the count, so nothing is written to the out value.
    data->GetVertexPosition(40001, beyond);
    EXPECT_EQ(beyond.x, 1e100) << "left as preset";
    data->Release();
}

// The document's own transform keeps 32767 vertices in the record; the mesh reads only what the
// record holds and grows it back when a position beyond comes.
TEST_F(SimMeshesTest, ARecordTheDocumentRewroteShorterGrowsBack) {
    Korvane::IMeshData* data = nullptr;
    QNObjectHandle mesh = SDK()->CreateMesh(&data);
    const WorldPt3 p{1, 2, 3};
    data->SetVertexPosition(0, &p);
    data->SetVertexPosition(40000, &p);
    // A translation of 5 along x.
    const TransformMatrix shift{1, 0, 0, 0, 1, 0, 0, 0, 1, 5, 0, 0};
    // The rewritten record holds 32767 vertices, so vertex 40000 reads nothing while vertex 0
    // reads 1 + 5 = 6.
    GetDocument().Transform(GetDocument().Find(mesh), shift);
    WorldPt3 read{1e100, 1e100, 1e100};
    data->GetVertexPosition(40000, read);
    EXPECT_EQ(read.x, 1e100);
    data->GetVertexPosition(0, read);
    EXPECT_EQ(read.x, 6.0);
    // Writing index 40000 again grows the record back; it reads the untransformed 1, and the count
    // stays 40001.
    data->SetVertexPosition(40000, &p);
    data->GetVertexPosition(40000, read);
    EXPECT_EQ(read.x, 1.0);
    EXPECT_EQ(data->GetVertexCount(), 40001u);
    data->Release();
}

TEST_F(SimMeshesTest, MeshDataGoesDeadWithTheDocument) {
    Korvane::IMeshData* data = nullptr;
    SDK()->CreateMesh(&data);
    const WorldPt3 p{1, 2, 3};
    data->SetVertexPosition(0, &p);
    // After the reset the interface still answers but is dead: the count is 0, writes are dropped
    // and FinishMesh fails.
    GetDocument().Reset();
    EXPECT_EQ(data->GetVertexCount(), 0u);
    data->SetVertexPosition(1, &p);
    EXPECT_FALSE(data->FinishMesh(true));
    data->Release();
}

// Selector 503 can be told to fail its n-th request from now on.
TEST_F(SimMeshesTest, HostBlockRequestsFailOnDemand) {
    // HX_NewPtr goes through the block request, and only the second request from here fails.
    Host().FailBlockRequest(2);
    void* first = HX_NewPtr(Callback(), 8);
    void* second = HX_NewPtr(Callback(), 8);
    void* third = HX_NewPtr(Callback(), 8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(third, nullptr);
    // All three requests are counted, but only the two that succeeded are live, and disposing both
    // brings the count to zero.
    EXPECT_EQ(Host().BlockRequests(), 3u);
    EXPECT_EQ(Host().LiveBlocks(), 2u);
    HX_DisposePtr(Callback(), first);
    HX_DisposePtr(Callback(), third);
    EXPECT_EQ(Host().LiveBlocks(), 0u);
}

}  // namespace
