/*
 * These tests cover two things. The first is how KVMeshObj wrappers hold mesh-data interfaces. The
 * second is how KVMeshCreator collects vertices, parts and faces and then, in CreateMesh, sends
 * them to the simulated host. The host numbers vertices in order of first use within each mesh,
 * each face's indexes are rewritten to that numbering, faces with bad indexes or no memory are
 * skipped, and large meshes are split. ReadHostMesh reads a finished mesh back through its
 * interface for comparison, and GetMeshes records host calls as text. Some tests lower the split
 * limits, so the fixture restores them in TearDown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HostFixture.h"
#include "SimDocument.h"
#include "SimMeshes.h"
#include "Sanitizers.h"
#include "SimSDK.h"
#include "foundation/objects/KVMeshCreator.h"
#include "foundation/objects/KVMeshCreatorTesting.h"
#include "foundation/objects/KVMeshObj.h"
#include "korvane/ISDK.h"
#include "sdk/HostCallback.h"
#include "sdk/KCOM.h"

namespace {

using KVFC::Math::KVPoint2D;
using KVFC::Math::KVPoint3D;
using KVFC::KVObjects::KVMeshCreator;
using KVFC::KVObjects::KVMeshObj;
namespace Testing = KVFC::KVObjects::KVMeshCreatorTesting;
using KorvaneSim::GetMeshes;

// What the host holds for a mesh, read back through its mesh-data object.
struct HostMesh {
    // A smoothing mode or crease angle of -1 stays only when the interface writes nothing back.
    bool hasUVs = false, hasNormals = false, hasFaceTextures = false;
    std::vector<WorldPt3> positions, normals;
    std::vector<WorldPt> uvs;
    std::vector<std::vector<int64_t>> faces;
    std::vector<int64_t> faceValues;
    std::vector<int32_t> parts;
    int16_t smoothing = -1;
    double crease = -1;
};

// Copies every vertex, face and part out of the mesh's data interface, then releases it. Vertex
// values start at 1e100, so a getter that writes nothing leaves a value no test expects, rather
// than zero.
HostMesh ReadHostMesh(QNObjectHandle mesh) {
    HostMesh out;
    Korvane::IMeshData* data = nullptr;
    // On a failed lookup the empty record is returned after a recorded failure, so comparisons
    // made on it fail as well.
    if (!gSDK->GetMeshData(mesh, &data) || !data) {
        ADD_FAILURE() << "no mesh data";
        return out;
    }
    out.hasUVs = data->HasVertexUVCoords();
    out.hasNormals = data->HasVertexNormals();
    for (uint64_t i = 0; i < data->GetVertexCount(); ++i) {
        WorldPt3 p{1e100, 1e100, 1e100}, n{1e100, 1e100, 1e100};
        WorldPt uv{1e100, 1e100};
        data->GetVertexPosition(i, p);
        data->GetVertexUV(i, uv);
        data->GetVertexNormal(i, n);
        out.positions.push_back(p);
        out.uvs.push_back(uv);
        out.normals.push_back(n);
    }
    data->GetSmoothing(out.smoothing);
    data->GetCreaseAngle(out.crease);
    out.hasFaceTextures = data->HasFaceTextures();
    for (uint64_t f = 0; f < data->GetFaceCount(); ++f) {
        TXGenericArray indexes;
        data->GetFaceVertexIndexes(f, indexes);
        std::vector<int64_t> face;
        for (size_t i = 0; i < indexes.GetCount(); ++i) face.push_back(indexes.GetAt(i));
        out.faces.push_back(face);
        // -1 remains when the face has no value to report.
        int64_t value = -1;
        data->GetFaceValue(f, value);
        out.faceValues.push_back(value);
    }
    for (uint64_t p = 0; p < data->GetPartCount(); ++p) {
        int32_t texture = -1;
        data->GetPartTexture(p, texture);
        out.parts.push_back(texture);
    }
    // Releasing balances the reference GetMeshData handed out; the live-interface counts checked
    // in the tests rely on it.
    data->Release();
    return out;
}

// Reads one face's corners from the creator in their stored order, which is the host numbering
// once CreateMesh has run.
std::vector<int64_t> FaceIndexes(const KVMeshCreator& creator, size_t face) {
    std::vector<int64_t> indexes;
    for (size_t c = 0; c < creator.GetFaceVertexCount(face); ++c) indexes.push_back(creator.GetFaceVertexIndex(face, c));
    return indexes;
}

// A creator with a row of `quads` unit squares (two triangles each) on the plane z = 0, normals
// up, texture coordinates the positions.
KVMeshCreator Strip(size_t quads, bool uvs = true) {
    // Vertices go in column pairs: column i gives vertex 2i at y 0 and vertex 2i+1 at y 1, so
    // Strip(2) has six vertices.
    KVMeshCreator creator;
    for (size_t i = 0; i <= quads; ++i)
        for (int row = 0; row < 2; ++row) {
            const double x = static_cast<double>(i), y = row;
            creator.AddVertex(KVPoint3D(x, y, 0), uvs ? KVPoint2D(x, y) : KVPoint2D(0, 0), KVPoint3D(0, 0, 1));
        }
    for (size_t i = 0; i < quads; ++i) {
        // For square i, a is the bottom-left corner, a+1 the top-left, a+2 the bottom-right and
        // a+3 the top-right. Both triangles share the diagonal from a to a+3.
        const auto a = static_cast<int64_t>(2 * i);
        creator.AddFace(a, a + 2, a + 3, KVMeshCreator::kDefaultPart);
        creator.AddFace(a, a + 3, a + 1, KVMeshCreator::kDefaultPart);
    }
    return creator;
}

// TearDown puts back split limits that some tests lower, so they do not carry into later tests.
// LiveMeshData counts mesh-data interfaces not yet released.
class KVMeshTest : public HostFixture {
protected:
    void TearDown() override {
        Testing::RestoreSplitThresholds();
        HostFixture::TearDown();
    }
    static int64_t LiveMeshData() { return GetMeshes().LiveInterfaces(); }
    KorvaneSim::SimSDK& SDK() { return *static_cast<KorvaneSim::SimSDK*>(Host().SDK()); }
};

// ---- KVMeshObj ----

TEST_F(KVMeshTest, MeshObjectHoldsItsMeshDataAlone) {
    // A constructed mesh and a mesh wrapped from a handle each hold one interface. Copies and
    // assigned wrappers hold none, and the destructors release what is held.
    const int64_t live = LiveMeshData();
    {
        KVMeshObj mesh;
        ASSERT_NE(mesh.GetHandle(), nullptr);
        EXPECT_TRUE(KVMeshObj::IsMeshObject(mesh.GetHandle()));
        EXPECT_EQ(mesh.GetObjectType(), 40);
        // Construction makes exactly one call numbered 1673 and leaves one more interface live.
        EXPECT_EQ(SDK().CallCount(1673), 1u);
        EXPECT_EQ(LiveMeshData(), live + 1);
        Korvane::IMeshData* data = mesh.GetMeshData();
        ASSERT_NE(data, nullptr);
        // Releasing the pointer handed out leaves the wrapper's own reference: the count still
        // includes it at the next check.
        data->Release();

        KVMeshObj copy(mesh);
        EXPECT_EQ(copy.GetHandle(), mesh.GetHandle());
        EXPECT_EQ(copy.GetMeshData(), nullptr) << "a copy holds no mesh data";

        // Wrapping the existing handle takes a second interface, bringing the count to live+2.
        KVMeshObj looked(mesh.GetHandle());
        EXPECT_EQ(LiveMeshData(), live + 2);
        Korvane::IMeshData* lookedData = looked.GetMeshData();
        ASSERT_NE(lookedData, nullptr);
        lookedData->Release();

        // Assignment releases what the target held and holds nothing, as a copy does.
        KVMeshObj other;
        // Trace: other takes a third interface (live+3). Assigning the copy releases it, so the
        // count goes back to live+2.
        EXPECT_EQ(LiveMeshData(), live + 3);
        other = copy;
        EXPECT_EQ(LiveMeshData(), live + 2);
        EXPECT_EQ(other.GetHandle(), mesh.GetHandle());
        EXPECT_EQ(other.GetMeshData(), nullptr);
        KVMeshObj& same = other;
        other = same;  // self-assignment keeps the handle
        EXPECT_EQ(other.GetHandle(), mesh.GetHandle());
    }
    EXPECT_EQ(LiveMeshData(), live) << "the destructors released the mesh data";
}

// A polygon keeps its handle in the wrapper but gives no mesh data, and a null handle is neither a
// mesh nor holds any.
TEST_F(KVMeshTest, OtherObjectsHaveNoMeshData) {
    QNObjectHandle polygon = KorvaneSim::GetDocument().Create(KorvaneSim::SimType::kPolygon);
    KVMeshObj wrapped(polygon);
    EXPECT_EQ(wrapped.GetHandle(), polygon);
    EXPECT_EQ(wrapped.GetMeshData(), nullptr);
    EXPECT_FALSE(KVMeshObj::IsMeshObject(polygon));
    EXPECT_FALSE(KVMeshObj::IsMeshObject(nullptr));
    KVMeshObj none(nullptr);
    EXPECT_EQ(none.GetMeshData(), nullptr);
}

// ---- KVMeshCreator: collecting ----

TEST_F(KVMeshTest, PartsAndSmoothing) {
    // A new creator starts with four parts, all id 0. Ids below 1 map to index 3 and add nothing.
    // A new id such as 7 is appended at index 4 and found there again without growing the list.
    KVMeshCreator creator;
    EXPECT_EQ(creator.GetPartCount(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(creator.GetPart(i), 0);
    EXPECT_EQ(creator.GetPartIndex(0), 3);
    EXPECT_EQ(creator.GetPartIndex(-5), 3);
    EXPECT_EQ(creator.GetPartCount(), 4u) << "ids below 1 add nothing";
    EXPECT_EQ(creator.GetPartIndex(7), 4);
    EXPECT_EQ(creator.GetPartIndex(7), 4);
    EXPECT_EQ(creator.GetPartCount(), 5u);
    // AddPart appends unconditionally and returns the new index, 5.
    EXPECT_EQ(creator.AddPart(9), 5);
    EXPECT_EQ(creator.GetPart(5), 9);

    // Modes 0 to 3 are kept and any other falls back to 1. The angle is taken only together with
    // mode 2, otherwise 50 stays.
    struct Case {
        int16_t mode;
        double angle;
        int32_t storedMode;
        double storedAngle;
    };
    // Starting from mode 1 and 50 degrees each time.
    for (const Case& c : {Case{0, 10, 0, 50}, Case{2, 10, 2, 10}, Case{3, 10, 3, 50}, Case{5, 10, 1, 50},
                          Case{1, 10, 1, 50}, Case{-1, 10, 1, 50}}) {
        KVMeshCreator k;
        k.SetSmoothing(c.mode, c.angle);
        EXPECT_EQ(k.GetSmoothingMode(), c.storedMode) << c.mode;
        EXPECT_EQ(k.GetCreaseAngle(), c.storedAngle) << c.mode;
    }
}

// Vertices are addressed by the index AddVertex returned. A face ends either whole through AddFace
// or corner by corner through AddFaceVertex and EndFace, and ending it without a part gives index
// 3.
TEST_F(KVMeshTest, VerticesAndFaces) {
    KVMeshCreator creator;
    EXPECT_EQ(creator.AddVertex(KVPoint3D(1, 2, 3), KVPoint2D(0.25, 0.5), KVPoint3D(0, 0, 1)), 0u);
    EXPECT_EQ(creator.AddVertex(KVPoint3D(4, 5, 6), KVPoint2D(0, 0), KVPoint3D(1, 0, 0)), 1u);
    creator.SetVertexZ(1, 9);
    creator.SetVertexUV(1, 0.75, 1);
    creator.SetVertexNormal(1, 0, 1, 0);
    EXPECT_EQ(creator.GetVertexPosition(1).z, 9);
    EXPECT_EQ(creator.GetVertexUV(0).x, 0.25);
    EXPECT_EQ(creator.GetVertexUV(0).y, 0.5);
    EXPECT_EQ(creator.GetVertexUV(1).x, 0.75);
    EXPECT_EQ(creator.GetVertexNormal(1).y, 1);
    creator.GetVertexPosition(0).x = -1;  // a reference into the record
    EXPECT_EQ(creator.GetVertexPosition(0).x, -1);

    // AddFace takes three corners and a part index; a fifth argument sets the face texture, as 77
    // on face 1 shows.
    ASSERT_TRUE(creator.AddFace(0, 1, 0, 4));
    ASSERT_TRUE(creator.AddFace(1, 0, 1, 5, 77));
    // A corner and a texture 88 are pending here. ResetFace discards both, so face 2 ends with
    // four corners, part 3 and no texture.
    creator.AddFaceVertex(1);
    creator.SetFaceTexture(88);
    creator.ResetFace();  // drops the corner and the texture
    creator.AddFaceVertex(0);
    creator.AddFaceVertex(1);
    creator.AddFaceVertex(0);
    creator.AddFaceVertex(1);
    creator.EndFace();
    // The texture set before the corner still applies to the face ended with part 6.
    creator.SetFaceTexture(99);
    creator.AddFaceVertex(1);
    creator.EndFace(6);
    ASSERT_EQ(creator.GetFaceCount(), 4u);
    EXPECT_EQ(FaceIndexes(creator, 0), (std::vector<int64_t>{0, 1, 0}));
    EXPECT_EQ(creator.GetFacePart(0), 4);
    EXPECT_FALSE(creator.GetFaceHasTexture(0));
    EXPECT_TRUE(creator.GetFaceHasTexture(1));
    EXPECT_EQ(creator.GetFaceTexture(1), 77u);
    EXPECT_EQ(FaceIndexes(creator, 2), (std::vector<int64_t>{0, 1, 0, 1}));
    EXPECT_EQ(creator.GetFacePart(2), 3);
    EXPECT_FALSE(creator.GetFaceHasTexture(2));
    EXPECT_EQ(FaceIndexes(creator, 3), (std::vector<int64_t>{1}));
    EXPECT_EQ(creator.GetFacePart(3), 6);
    EXPECT_EQ(creator.GetFaceTexture(3), 99u);
    // Only run on a creator holding faces; nothing is checked after it.
    creator.NoOperation();
}

// An index outside the vertices (one past the end, or far past it) writes nowhere: false, and
// every vertex as it was.
TEST_F(KVMeshTest, VertexSettersOutsideTheVerticesChangeNothing) {
    KVMeshCreator creator;
    creator.AddVertex(KVPoint3D(1, 2, 3), KVPoint2D(0.25, 0.5), KVPoint3D(0, 0, 1));
    creator.AddVertex(KVPoint3D(4, 5, 6), KVPoint2D(0.75, 1), KVPoint3D(1, 0, 0));
    const auto vertices = [&creator] {
        std::vector<double> all;
        for (size_t i = 0; i < creator.GetVertexCount(); ++i) {
            const WorldPt3 &p = creator.GetVertexPosition(i), &n = creator.GetVertexNormal(i);
            const WorldPt& uv = creator.GetVertexUV(i);
            all.insert(all.end(), {p.x, p.y, p.z, uv.x, uv.y, n.x, n.y, n.z});
        }
        return all;
    };
    const std::vector<double> before = vertices();
    // Indexes 2 and 3 lie just past the two vertices. 2^40 and SIZE_MAX check that huge indexes
    // also leave every value as it was.
    for (size_t index : {size_t{2}, size_t{3}, size_t{1} << 40, SIZE_MAX}) {
        EXPECT_FALSE(creator.SetVertexZ(index, 9)) << index;
        EXPECT_FALSE(creator.SetVertexUV(index, 0.5, 0.5)) << index;
        EXPECT_FALSE(creator.SetVertexNormal(index, 0, 1, 0)) << index;
        EXPECT_EQ(vertices(), before) << index;
    }
    // The vertex count is unchanged, and index 1, which exists, still accepts all three setters.
    EXPECT_EQ(creator.GetVertexCount(), 2u);
    EXPECT_TRUE(creator.SetVertexZ(1, 9));
    EXPECT_TRUE(creator.SetVertexUV(1, 0.5, 0.5));
    EXPECT_TRUE(creator.SetVertexNormal(1, 0, 1, 0));
    EXPECT_EQ(creator.GetVertexPosition(1).z, 9);
}

// FailBlockRequest(1) makes the next block request fail. AddFace then returns false and adds
// nothing, whereas after a failed AddFaceVertex, EndFace still adds a face with no corners.
TEST_F(KVMeshTest, AFaceWhoseIndexArrayGetsNoMemoryIsNotAdded) {
    KVMeshCreator creator;
    Host().FailBlockRequest(1);
    EXPECT_FALSE(creator.AddFace(0, 1, 2, 3));
    EXPECT_EQ(creator.GetFaceCount(), 0u);
    Host().FailBlockRequest(1);
    EXPECT_FALSE(creator.AddFaceVertex(4));
    creator.EndFace();
    ASSERT_EQ(creator.GetFaceCount(), 1u);
    EXPECT_EQ(creator.GetFaceVertexCount(0), 0u);
}

// The corner array keeps room for the face being built, so faces added meanwhile leave its end
// unable to fail: a block request refused then changes nothing.
TEST_F(KVMeshTest, AFaceBuiltAroundAddedFacesKeepsItsCorners) {
    KVMeshCreator creator;
    // Three corners are pending while three whole faces go in. The pending face ends last, so it
    // is face 3 with part 5, and the refused block request at its end loses none of its corners.
    for (int64_t corner : {7, 8, 9}) ASSERT_TRUE(creator.AddFaceVertex(corner));
    for (int64_t a : {0, 10, 20}) ASSERT_TRUE(creator.AddFace(a, a + 1, a + 2, 4));
    Host().FailBlockRequest(1);
    creator.EndFace(5);
    Host().FailBlockRequest(0);
    ASSERT_EQ(creator.GetFaceCount(), 4u);
    EXPECT_EQ(FaceIndexes(creator, 0), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(FaceIndexes(creator, 2), (std::vector<int64_t>{20, 21, 22}));
    EXPECT_EQ(FaceIndexes(creator, 3), (std::vector<int64_t>{7, 8, 9}));
    EXPECT_EQ(creator.GetFacePart(3), 5);
}

// A copy holds the same faces; one whose corner array gets no memory keeps its faces, without
// corners, and goes on adding faces of its own. The original is left as it was.
TEST_F(KVMeshTest, CopiesHoldTheFacesTheirMemoryAllows) {
    const KVMeshCreator original = Strip(2);  // faces (0 2 3), (0 3 1), (2 4 5), (2 5 3)
    for (bool assigned : {false, true})
        for (bool memory : {true, false}) {
            SCOPED_TRACE(std::string(assigned ? "assigned" : "constructed") + (memory ? "" : ", no memory"));
            std::optional<KVMeshCreator> made;
            // The target exists before the failure is armed, so the refused request falls on the
            // assignment itself.
            if (assigned) made.emplace();
            if (!memory) Host().FailBlockRequest(1);
            if (assigned)
                *made = original;
            else
                made.emplace(original);
            Host().FailBlockRequest(0);
            ASSERT_EQ(made->GetFaceCount(), 4u);
            for (size_t f = 0; f < 4; ++f) {
                ASSERT_EQ(made->GetFaceVertexCount(f), memory ? 3u : 0u) << f;
                if (memory) {
                    EXPECT_EQ(FaceIndexes(*made, f), FaceIndexes(original, f)) << f;
                }
                EXPECT_EQ(made->GetFacePart(f), original.GetFacePart(f)) << f;
            }
            // The copy keeps adding faces of its own, and the original's face 0 still reads (0 2
            // 3).
            ASSERT_TRUE(made->AddFace(1, 2, 3, 4));
            EXPECT_EQ(FaceIndexes(*made, 4), (std::vector<int64_t>{1, 2, 3}));
            EXPECT_EQ(FaceIndexes(original, 0), (std::vector<int64_t>{0, 2, 3}));
        }
}

// ---- KVMeshCreator: building ----

TEST_F(KVMeshTest, NoFacesNoHostCall) {
    // Strip(0) gives two vertices and no faces, so CreateMesh makes no host call and lists no
    // mesh.
    KVMeshCreator creator = Strip(0);
    const uint64_t calls = HostCalls();
    creator.CreateMesh();
    EXPECT_EQ(HostCalls(), calls);
    EXPECT_TRUE(creator.GetCreatedMeshes().empty());
    // Faces that all name missing vertices are left out: no mesh either.
    creator.AddFace(0, 1, 7, 3);
    creator.AddFace(-1, 0, 1, 3);
    const uint64_t before = HostCalls();
    creator.CreateMesh();
    EXPECT_EQ(HostCalls(), before);
}

// The calls in the order the host received them.
TEST_F(KVMeshTest, CallOrder) {
    KVMeshCreator creator;
    creator.AddVertex(KVPoint3D(0, 0, 0), KVPoint2D(0, 0), KVPoint3D(0, 0, 1));
    creator.AddVertex(KVPoint3D(1, 0, 0), KVPoint2D(1, 0), KVPoint3D(0, 0, 1));
    creator.AddVertex(KVPoint3D(0, 1, 0), KVPoint2D(0, 1), KVPoint3D(0, 0, 1));
    creator.AddVertex(KVPoint3D(1, 1, 0), KVPoint2D(1, 1), KVPoint3D(0, 0, 1));
    creator.SetUseNormals(true);
    creator.SetSmoothing(2, 30);
    const int64_t partIndex = creator.GetPartIndex(12);  // index 4
    creator.AddFace(0, 1, 3, partIndex, 555);
    // This face uses part index 1, which later shows as host part 7001 beside 7004 for index 4.
    creator.AddFace(3, 2, 0, 1);
    GetMeshes().RecordEveryCall(true);
    creator.CreateMesh();

    // The angle is logged as the raw bits of the double 30, copied into an integer to build the
    // expected text.
    int64_t angleBits = 0;
    const double angle = 30;
    std::memcpy(&angleBits, &angle, sizeof angleBits);
    // Each entry reads the slot, the mesh, then two arguments. Call 18 goes out with 3 and then
    // with mode 2, and call 20 with the angle. Five calls numbered 32 send the four preset parts
    // as 0 and the added id 12. Each vertex sends calls 9, 11 and 14 only on its first use, so
    // creator vertex 3 becomes host 2 and vertex 2 becomes host 3. Face 0 carries texture 555 and
    // part 7004.
    const std::vector<std::string> expected = {
        "ISDK1673 m1 0 0", "ISDK961 m1 0 0",
        "D18 m1 3 0", "D18 m1 2 0", "D20 m1 " + std::to_string(angleBits) + " 0",
        "D6 m1 0 0", "D16 m1 0 0",
        "D32 m1 0 0", "D32 m1 0 0", "D32 m1 0 0", "D32 m1 0 0", "D32 m1 12 0",
        // face 0: vertices 0, 1, 3 become host 0, 1, 2
        "D9 m1 0 0", "D11 m1 0 0", "D14 m1 0 0",
        "D9 m1 1 0", "D11 m1 1 0", "D14 m1 1 0",
        "D9 m1 2 0", "D11 m1 2 0", "D14 m1 2 0",
        "ISDK1676 m1 3 0", "ISDK212 m1 0 555", "D29 m1 0 7004",
        // face 1: vertex 3 again (host 2), 2 new (host 3), 0 again (host 0)
        "D9 m1 2 0", "D11 m1 2 0", "D14 m1 2 0",
        "D9 m1 3 0", "D11 m1 3 0", "D14 m1 3 0",
        "D9 m1 0 0", "D11 m1 0 0", "D14 m1 0 0",
        "ISDK1676 m1 3 0", "D29 m1 1 7001",
        "D3 m1 1 0", "D22 m1 0 0", "D6 m1 0 0", "D16 m1 0 0", "D30 m1 0 0",
    };
    EXPECT_EQ(GetMeshes().LogText(), expected);
    ASSERT_EQ(creator.GetCreatedMeshes().size(), 1u);
    // After building, each face holds the host numbering: face 1 went in as (3 2 0) and now reads
    // (2 3 0).
    EXPECT_EQ(FaceIndexes(creator, 0), (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(FaceIndexes(creator, 1), (std::vector<int64_t>{2, 3, 0}));

    const HostMesh host = ReadHostMesh(creator.GetCreatedMeshes()[0]);
    ASSERT_EQ(host.positions.size(), 4u);
    EXPECT_EQ(host.positions[3].y, 1);  // creator vertex 2
    EXPECT_EQ(host.positions[3].x, 0);
    EXPECT_EQ(host.positions[2].x, 1);  // creator vertex 3
    EXPECT_TRUE(host.hasUVs);
    EXPECT_TRUE(host.hasNormals);
    EXPECT_EQ(host.uvs[2].x, 1);
    EXPECT_EQ(host.uvs[2].y, 1);
    EXPECT_EQ(host.smoothing, 2);
    EXPECT_EQ(host.crease, 30);
    EXPECT_EQ(host.faces, (std::vector<std::vector<int64_t>>{{0, 1, 2}, {2, 3, 0}}));
    EXPECT_TRUE(host.hasFaceTextures);
    EXPECT_EQ(host.faceValues, (std::vector<int64_t>{555, 0}));
    // The four preset parts read back as 0, and the registered id 12 reads back fifth.
    EXPECT_EQ(host.parts, (std::vector<int32_t>{0, 0, 0, 0, 12}));
}

// Texture coordinates go only when one is away from 0; normals only when all have unit length.
TEST_F(KVMeshTest, TextureCoordinatesAndNormalsSentOnlyWhenMeaningful) {
    struct Case {
        const char* name;
        double u, v;      // of vertex 1 (the others have (0, 0))
        double nx, ny, nz;  // of vertex 1 (the others have unit normals)
        bool useNormals;
        int16_t mode;
        bool sendsUVs, sendsNormals;
        std::vector<int16_t> smoothingCalls;
    };
    // UVs of magnitude 1e-6 are not sent but 2e-6 are, on either coordinate. A normal of length
    // 1+1.5e-6 is refused while about 1+4e-7 passes. A single refused normal keeps every normal
    // from being sent.
    const Case cases[] = {
        {"all zero", 0, 0, 0, 0, 1, false, 1, false, true, {1}},
        {"u just inside", 1e-6, -1e-6, 0, 0, 1, false, 1, false, true, {1}},
        {"u outside", 2e-6, 0, 0, 0, 1, false, 1, true, true, {1}},
        {"v outside", 0, -0.5, 0, 0, 1, false, 0, true, true, {0}},
        {"normal slightly long", 0, 0, 0, 0, 1 + 1.5e-6, true, 1, false, false, {1}},
        {"normal within", 0, 0, 0, 0.6, 0.8 + 5e-7, true, 1, false, true, {3, 1}},
        {"zero normal", 0, 0, 0, 0, 0, true, 3, false, false, {}},
        {"long normal, relative", 0, 0, 0, 0, 2, true, 1, false, false, {1}},
        {"valid, not used", 0, 0, 1, 0, 0, false, 3, false, true, {}},
        {"valid and used, mode 3", 0, 0, 1, 0, 0, true, 3, false, true, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset document, so its mesh is the first one made.
        KorvaneSim::GetDocument().Reset();
        KVMeshCreator creator;
        creator.AddVertex(KVPoint3D(0, 0, 0), KVPoint2D(0, 0), KVPoint3D(0, 0, 1));
        creator.AddVertex(KVPoint3D(1, 0, 0), KVPoint2D(c.u, c.v), KVPoint3D(c.nx, c.ny, c.nz));
        creator.AddVertex(KVPoint3D(0, 1, 0), KVPoint2D(0, 0), KVPoint3D(1, 0, 0));
        creator.AddFace(0, 1, 2, 3);
        creator.SetUseNormals(c.useNormals);
        creator.SetSmoothing(c.mode, 0);
        GetMeshes().RecordEveryCall(true);
        creator.CreateMesh();
        // Three vertices, so a kind of vertex call that is sent at all is sent three times.
        EXPECT_EQ(GetMeshes().CallCount(11), c.sendsUVs ? 3u : 0u);
        EXPECT_EQ(GetMeshes().CallCount(14), c.sendsNormals ? 3u : 0u);
        EXPECT_EQ(GetMeshes().CallCount(9), 3u);
        // Call 18 is sent with 3 first only when normals are used and all have unit length, and
        // then with the mode unless the mode is 3. So "normal within" gives 3 then 1, and a
        // refused normal with mode 3 gives nothing.
        std::vector<int16_t> smoothing;
        for (const auto& call : GetMeshes().Log())
            if (call.number == 18) smoothing.push_back(static_cast<int16_t>(call.first));
        EXPECT_EQ(smoothing, c.smoothingCalls);
        // Call 20, which carried the angle when mode 2 was set in the call-order test, never
        // occurs for these modes.
        EXPECT_EQ(GetMeshes().CallCount(20), 0u);
        const HostMesh host = ReadHostMesh(creator.GetCreatedMeshes().at(0));
        EXPECT_EQ(host.hasUVs, c.sendsUVs);
        EXPECT_EQ(host.hasNormals, c.sendsNormals);
    }
}

// Strip gives four faces on part index 3, and six faces are added on further part indexes, both
// registered and not.
TEST_F(KVMeshTest, FacePartsMapToTheHostsParts) {
    KVMeshCreator creator = Strip(2, false);  // four faces of part index 3
    // 21 and 22 are new ids, so they get indexes 4 and 5 after the four preset parts.
    const int64_t a = creator.GetPartIndex(21), b = creator.GetPartIndex(22);
    const int64_t parts[] = {a, b, 0, KVMeshCreator::kDefaultPart, 99, -2};
    for (size_t f = 0; f < 6; ++f) {
        // Even faces start at vertex 0 and odd ones at 2, so every added face reuses Strip's
        // corners and stays valid.
        const auto first = static_cast<int64_t>(f % 2) * 2;
        creator.AddFace(first, first + 2, first + 3, parts[f]);
    }
    GetMeshes().RecordEveryCall(true);
    creator.CreateMesh();
    std::vector<std::pair<int64_t, int64_t>> setParts;
    for (const auto& call : GetMeshes().Log())
        if (call.number == 29) setParts.emplace_back(call.first, call.second);
    // Host parts are 7000 + the part's number; an index not registered goes as 3.
    const std::vector<std::pair<int64_t, int64_t>> expected = {
        {0, 7003}, {1, 7003}, {2, 7003}, {3, 7003}, {4, 7004}, {5, 7005}, {6, 7000}, {7, 7003}, {8, 3}, {9, 3}};
    EXPECT_EQ(setParts, expected);
    // The parts read back are the four presets and the two registered ids; 99 and -2 register
    // nothing.
    EXPECT_EQ(ReadHostMesh(creator.GetCreatedMeshes().at(0)).parts, (std::vector<int32_t>{0, 0, 0, 0, 21, 22}));
}

TEST_F(KVMeshTest, FacesWithIndexesOutsideTheVerticesAreLeftOut) {
    KVMeshCreator creator = Strip(1);  // vertices 0 to 3, faces (0 2 3) and (0 3 1)
    // Vertex 4 does not exist in Strip(1) and -1 is negative, so of the three faces added only (2
    // 1 0) is valid.
    creator.AddFace(3, 4, 0, 3);
    creator.AddFace(2, 1, 0, 3);
    creator.AddFace(2, -1, 0, 3);
    GetMeshes().RecordEveryCall(true);
    creator.CreateMesh();
    // Three faces reach the host, Strip's two and (2 1 0), numbered 0 to 2 with no gap for the
    // faces skipped.
    EXPECT_EQ(SDK().CallCount(1676), 3u);
    EXPECT_EQ(FaceIndexes(creator, 2), (std::vector<int64_t>{3, 4, 0})) << "left as it was";
    // Strip's faces make vertices 0, 2, 3 and 1 host 0 to 3, so (2 1 0) becomes (1 3 0).
    EXPECT_EQ(FaceIndexes(creator, 3), (std::vector<int64_t>{1, 3, 0})) << "host numbering";
    EXPECT_EQ(FaceIndexes(creator, 4), (std::vector<int64_t>{2, -1, 0}));
    std::vector<int64_t> faceNumbers;
    for (const auto& call : GetMeshes().Log())
        if (call.number == 29) faceNumbers.push_back(call.first);
    EXPECT_EQ(faceNumbers, (std::vector<int64_t>{0, 1, 2}));
    EXPECT_EQ(ReadHostMesh(creator.GetCreatedMeshes().at(0)).faces.size(), 3u);
}

// Faces of three, four, one, no and again three corners, added and built in turn: the host gets
// each with its own corners, and each face then holds them in the host's numbering.
TEST_F(KVMeshTest, FacesOfAnyCornerCountReachTheHost) {
    KVMeshCreator creator = Strip(2);  // vertices 0 to 5
    const std::vector<std::vector<int64_t>> corners = {{4, 5, 3}, {1, 0, 2, 3}, {5}, {}, {0, 1, 2}, {2, 3, 4, 5}};
    for (const std::vector<int64_t>& face : corners) {
        if (face.size() == 3) {
            creator.AddFace(face[0], face[1], face[2], 3);
            continue;
        }
        for (int64_t corner : face) creator.AddFaceVertex(corner);
        creator.EndFace();
    }
    creator.CreateMesh();
    // Strip's four faces number the vertices 0 2 3 1 4 5 as host 0 to 5.
    const std::vector<std::vector<int64_t>> host = {{4, 5, 2}, {3, 0, 1, 2}, {5}, {}, {0, 3, 1}, {1, 2, 4, 5}};
    // Trace: (1 0 2 3) becomes (3 0 1 2) because vertex 1 is host 3, vertex 0 is host 0, vertex 2
    // is host 1 and vertex 3 is host 2. The empty face stays empty and still counts.
    ASSERT_EQ(creator.GetFaceCount(), 4 + host.size());
    for (size_t f = 0; f < host.size(); ++f) EXPECT_EQ(FaceIndexes(creator, 4 + f), host[f]) << f;
    const std::vector<std::vector<int64_t>> faces = ReadHostMesh(creator.GetCreatedMeshes().at(0)).faces;
    ASSERT_EQ(faces.size(), 4 + host.size());
    EXPECT_EQ(std::vector<std::vector<int64_t>>(faces.begin() + 4, faces.end()), host);
}

// The index array that carries the faces to the host gets no memory for the first face: that
// face is left out as it was, and the next ones go in.
TEST_F(KVMeshTest, AFaceWithoutMemoryForTheHostsIndexArrayIsLeftOut) {
    KVMeshCreator creator = Strip(2);
    GetMeshes().RecordEveryCall(true);
    Host().FailBlockRequest(1);
    creator.CreateMesh();
    Host().FailBlockRequest(0);
    EXPECT_EQ(SDK().CallCount(1676), 3u);
    EXPECT_EQ(FaceIndexes(creator, 0), (std::vector<int64_t>{0, 2, 3})) << "left as it was";
    // With face 0 skipped, (0 3 1) is the first sent and numbers those vertices 0, 1, 2. Then (2 4
    // 5) becomes (3 4 5) and (2 5 3) becomes (3 5 1).
    EXPECT_EQ(FaceIndexes(creator, 1), (std::vector<int64_t>{0, 1, 2})) << "host numbering";
    EXPECT_EQ(ReadHostMesh(creator.GetCreatedMeshes().at(0)).faces,
              (std::vector<std::vector<int64_t>>{{0, 1, 2}, {3, 4, 5}, {3, 5, 1}}));
}

TEST_F(KVMeshTest, NoMeshOrNoMeshDataFromTheHostBuildsNothing) {
    for (auto creation : {KorvaneSim::SimMeshes::Creation::kNothing, KorvaneSim::SimMeshes::Creation::kMeshOnly}) {
        KorvaneSim::GetDocument().Reset();
        KVMeshCreator creator = Strip(2);
        // kNothing gives no mesh and kMeshOnly a mesh without data. In both cases no further call
        // is made, nothing is listed, no interface stays live and no face is renumbered.
        GetMeshes().SetCreation(creation);
        const int64_t live = LiveMeshData();
        const uint64_t prepared = SDK().CallCount(961);
        const uint64_t faces = SDK().CallCount(1676);
        creator.CreateMesh();
        EXPECT_EQ(SDK().CallCount(961), prepared);
        EXPECT_EQ(SDK().CallCount(1676), faces);
        EXPECT_EQ(GetMeshes().CallCount(9), 0u);
        EXPECT_TRUE(creator.GetCreatedMeshes().empty());
        EXPECT_EQ(LiveMeshData(), live);
        EXPECT_EQ(FaceIndexes(creator, 1), (std::vector<int64_t>{0, 3, 1})) << "indexes untouched";
    }
}

// Lowered limits: a mesh closes after a face once the creator has at least 6 vertices and the
// mesh at least 5 of them.
TEST_F(KVMeshTest, LargeMeshesSplit) {
    // The lowered limits hold until TearDown restores them.
    Testing::SetSplitThresholds(6, 5);
    KVMeshCreator creator = Strip(4);  // 10 vertices, 8 faces
    // The texture set before the corners goes to the ninth face. It lands in the last mesh after
    // face 7, so that mesh's face values read 0 then 5.
    creator.SetFaceTexture(5);
    creator.AddFaceVertex(8);
    creator.AddFaceVertex(9);
    creator.AddFaceVertex(7);
    creator.EndFace();
    std::vector<std::vector<int64_t>> original;
    for (size_t f = 0; f < creator.GetFaceCount(); ++f) original.push_back(FaceIndexes(creator, f));
    GetMeshes().RecordEveryCall(true);
    creator.CreateMesh();

    // Mesh 1: faces 0 to 2 (0 2 3, 0 3 1, 2 4 5: six vertices); mesh 2: faces 3 and 4 (2 5 3,
    // 4 6 7); mesh 3: faces 5 and 6 (4 7 5, 6 8 9); mesh 4: faces 7 and 8 (the last).
    const std::vector<QNObjectHandle>& meshes = creator.GetCreatedMeshes();
    ASSERT_EQ(meshes.size(), 4u);
    const size_t facesPerMesh[] = {3, 2, 2, 2};
    size_t face = 0;
    for (size_t m = 0; m < meshes.size(); ++m) {
        const HostMesh host = ReadHostMesh(meshes[m]);
        ASSERT_EQ(host.faces.size(), facesPerMesh[m]) << m;
        for (const auto& hostFace : host.faces) {
            EXPECT_EQ(FaceIndexes(creator, face), hostFace) << "the face holds the host numbering";
            for (size_t c = 0; c < hostFace.size(); ++c) {
                // Positions are compared through the indexes saved before CreateMesh rewrote the
                // faces.
                const WorldPt3& expected = creator.GetVertexPosition(static_cast<size_t>(original[face][c]));
                const WorldPt3& got = host.positions.at(static_cast<size_t>(hostFace[c]));
                EXPECT_EQ(got.x, expected.x);
                EXPECT_EQ(got.y, expected.y);
            }
            ++face;
        }
    }
    EXPECT_EQ(face, 9u);
    EXPECT_EQ(ReadHostMesh(meshes[3]).faceValues, (std::vector<int64_t>{0, 5}));
    // Meshes after the first: no 961, the parts registered again, the old mesh data let go.
    EXPECT_EQ(SDK().CallCount(961), 1u);
    EXPECT_EQ(SDK().CallCount(1673), 4u);
    // 16 part calls are the four preset parts for each of the four meshes.
    EXPECT_EQ(GetMeshes().CallCount(32), 16u);
    EXPECT_EQ(LiveMeshData(), 0);
    std::vector<std::string> closing;
    for (const auto& call : GetMeshes().Log())
        if (call.number == 3 || call.number == 22 || call.number == 30 ||
            call.number == KorvaneSim::kSlotCallBase + 1673)
            closing.push_back(call.ToString());
    std::vector<std::string> expected;
    // Each mesh closes with the same four calls in the same order, with the mesh number rising
    // from 1 to 4.
    for (int m = 1; m <= 4; ++m)
        for (const char* slot : {"ISDK1673", "D3", "D22", "D30"})
            expected.push_back(std::string(slot) + " m" + std::to_string(m) + (std::string(slot) == "D3" ? " 1 0" : " 0 0"));
    EXPECT_EQ(closing, expected);
}

// The host refuses a mesh: it is deleted, not listed, and the next faces go into a new mesh.
TEST_F(KVMeshTest, ARefusedMeshIsDeletedAndTheFacesGoOn) {
    // Strip(4) without the extra face splits into meshes of 3, 2, 2 and 1 faces. Refusing mesh 1,
    // 2 or 4 therefore drops 3, 2 or 1 faces.
    for (uint64_t refused : {1u, 2u, 4u}) {
        SCOPED_TRACE(refused);
        KorvaneSim::GetDocument().Reset();
        Testing::SetSplitThresholds(6, 5);
        KVMeshCreator creator = Strip(4);  // four meshes as above, without the ninth face
        GetMeshes().RecordEveryCall(true);
        GetMeshes().RefuseFinishCall(refused);
        const uint64_t deletes = SDK().CallCount(941);
        creator.CreateMesh();
        // One of the four meshes is deleted, so three are listed. All four receive call 3, but
        // only three get call 22.
        EXPECT_EQ(creator.GetCreatedMeshes().size(), 3u);
        EXPECT_EQ(SDK().CallCount(941), deletes + 1);
        EXPECT_EQ(GetMeshes().CallCount(22), 3u);
        EXPECT_EQ(GetMeshes().CallCount(3), 4u);
        EXPECT_EQ(LiveMeshData(), 0) << "no mesh data left";
        // No call after the 941 names the deleted mesh: no face offered to it.
        int32_t deleted = 0;
        size_t faces = 0;
        for (const auto& call : GetMeshes().Log()) {
            if (call.number == KorvaneSim::kSlotCallBase + 941) {
                deleted = call.mesh;
                continue;
            }
            if (call.number == KorvaneSim::kSlotCallBase + 1676) ++faces;
            EXPECT_TRUE(deleted == 0 || call.mesh != deleted) << call.ToString();
        }
        EXPECT_EQ(deleted, static_cast<int32_t>(refused));
        EXPECT_EQ(faces, 8u);
        // The document counts no use of a deleted object.
        EXPECT_EQ(KorvaneSim::GetDocument().TombstoneUses(), 0u);
        size_t listedFaces = 0;
        for (QNObjectHandle mesh : creator.GetCreatedMeshes()) {
            EXPECT_TRUE(KVMeshObj::IsMeshObject(mesh));
            listedFaces += ReadHostMesh(mesh).faces.size();
        }
        EXPECT_EQ(listedFaces, 8u - (refused == 1 ? 3u : refused == 2 ? 2u : 1u)) << "the refused mesh's faces went";
    }
}

// The host's own limits, on a grid of 1,100,000 vertices: two meshes, the first one closed once it
// holds 1,047,576 vertices. Too slow under the sanitizers, so registered in the plain build only.
class MillionVertexMeshTest : public KVMeshTest {
public:
    void TestBody() override;
};

// Registration runs during static initialization. When LeftToThePlainRun returns true, the &&
// stops before RegisterTest, so the test never exists in that build.
[[maybe_unused]] const bool kMillionVertexMeshRegistered =
    !LeftToThePlainRun("the million-vertex mesh; the smaller meshes run the same code") &&
    ::testing::RegisterTest("KVMeshTest", "AMeshOfMoreThanAMillionVerticesSplitsAtTheHostLimit", nullptr, nullptr,
                            __FILE__, __LINE__, []() -> KVMeshTest* { return new MillionVertexMeshTest; }) != nullptr;

void MillionVertexMeshTest::TestBody() {
    // 1100 × 1000 gives 1,100,000 vertices and 2 × 999 × 1099 = 2,195,802 triangles.
    constexpr int64_t kColumns = 1100, kRows = 1000;
    // The faces' index arrays come from the run-time heap: the host's block store is not what
    // this test is about.
    SetCurrentHostCallback(nullptr);
    KVMeshCreator creator;
    for (int64_t r = 0; r < kRows; ++r)
        for (int64_t c = 0; c < kColumns; ++c)
            creator.AddVertex(KVPoint3D(static_cast<double>(c), static_cast<double>(r), 0), KVPoint2D(0, 0),
                              KVPoint3D(0, 0, 1));
    for (int64_t r = 0; r + 1 < kRows; ++r)
        for (int64_t c = 0; c + 1 < kColumns; ++c) {
            const int64_t a = r * kColumns + c;
            creator.AddFace(a, a + 1, a + kColumns + 1, 3);
            creator.AddFace(a, a + kColumns + 1, a + kColumns, 3);
        }
    // The callback is put back before building, so the meshes themselves are made through the
    // simulated host.
    SetCurrentHostCallback(Callback());
    creator.CreateMesh();
    ASSERT_EQ(creator.GetCreatedMeshes().size(), 2u);
    Korvane::IMeshData* first = nullptr;
    ASSERT_TRUE(gSDK->GetMeshData(creator.GetCreatedMeshes()[0], &first));
    // A face brings at most three new vertices, so the closed mesh passes 1,047,576 by fewer than
    // three.
    EXPECT_GE(first->GetVertexCount(), 1047576u);
    EXPECT_LT(first->GetVertexCount(), 1047576u + 3);
    const uint64_t firstFaces = first->GetFaceCount();
    first->Release();
    Korvane::IMeshData* second = nullptr;
    ASSERT_TRUE(gSDK->GetMeshData(creator.GetCreatedMeshes()[1], &second));
    // The two meshes together hold every one of the 2,195,802 faces.
    EXPECT_EQ(firstFaces + second->GetFaceCount(), static_cast<uint64_t>(2 * (kRows - 1) * (kColumns - 1)));
    second->Release();
    // The record's 16-bit count stops at 32767.
    const KorvaneSim::SimDrawObject* object = KorvaneSim::GetDocument().Find(creator.GetCreatedMeshes()[0]);
    int16_t count16 = 0;
    // Two bytes are copied raw from the record at kMeshCountOffset, since the field is 16-bit.
    std::memcpy(&count16, object->record.data() + KorvaneSim::kMeshCountOffset, 2);
    EXPECT_EQ(count16, 32767);
}

}  // namespace
