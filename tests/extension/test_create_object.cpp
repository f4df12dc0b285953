// CreateExtensionObject under an allocator that fails on demand: null or a whole object, never an exception.
#include "extension/Exports.h"
#include "tests/helpers/FailingAllocator.h"
#include "tests/model/RecordBytes.h"

#include <gtest/gtest.h>

TEST(CreateExtensionObject, GivesNullWhenMemoryRunsOutAndAWholeObjectOtherwise)
{
    CCorvaneExtension fresh;
    const std::vector<BYTE> freshRecord = StoredRecord(fresh);
    long failedCreations = 0;
    for (long allowed = 0;; ++allowed) {
        ASSERT_LT(allowed, 100000) << "the object never got built";
        failing_allocator::FailAfter(allowed);
        CCorvaneExtension* object = nullptr;
        bool threw = false;
        try {
            object = CreateExtensionObject();
        } catch (...) {
            threw = true;
        }
        const long failures = failing_allocator::g_failures;
        failing_allocator::Stop();
        ASSERT_FALSE(threw) << "an exception left CreateExtensionObject after " << allowed << " allocations";
        if (!object) {
            EXPECT_GT(failures, 0);
            ++failedCreations;
            continue;
        }
        // Whatever failed on the way (taking the working items apart may), the object holds every default.
        EXPECT_EQ(StoredRecord(*object), freshRecord) << allowed;
        EXPECT_EQ(object->m_nCurrentBreakpoint, -1);
        DeleteExtensionObject(object);
        if (failures == 0)
            break;
    }
    // The object, its default tree and its breakpoint map each take memory of their own.
    EXPECT_GT(failedCreations, 10);
    DeleteExtensionObject(nullptr);
}
