/*
 * Builds the Failure values for file trouble: one for a data file's bad content, where number and
 * location are both derived from the problem, and one for a failed file operation, where the
 * caller supplies them.
 */
#include "program/failure.h"

#include "platform/error_numbers.h"

namespace trp520 {

ErrorLocation loadLocation(DataFileProblem problem) {
  switch (problem) {
    case DataFileProblem::None: return ErrorLocation::None;
    case DataFileProblem::HeaderTruncated: return ErrorLocation::LoadHeaderTruncated;
    case DataFileProblem::HeaderFields: return ErrorLocation::LoadHeaderFields;
    case DataFileProblem::RecordNumberSyntax: return ErrorLocation::LoadRecordNumberSyntax;
    case DataFileProblem::RecordNumberRange: return ErrorLocation::LoadRecordNumberRange;
    case DataFileProblem::RecordTruncated: return ErrorLocation::LoadRecordTruncated;
    case DataFileProblem::WordCharacter: return ErrorLocation::LoadWordCharacter;
    case DataFileProblem::CommentMissing: return ErrorLocation::LoadCommentMissing;
    case DataFileProblem::CommentShort: return ErrorLocation::LoadCommentShort;
  }
  // Reached only by a value outside the listed problems; without a default above, a compiler can
  // warn when a new problem has no case.
  return ErrorLocation::None;
}

Failure dataFileFailure(DataFileProblem problem) {
  Failure f;
  f.kind = FailureKind::Loading;
  f.number = dataFileErrorNumber(problem);
  f.location = loadLocation(problem);
  f.problem = problem;
  return f;
}

Failure fileFailure(FailureKind kind, int number, ErrorLocation location, const FileStore& store,
                    const std::string& name) {
  Failure f{kind, number, location};
  // Only this number leaves open what the name is, so the store is asked only then; otherwise name
  // stays Unknown.
  if (number == err::kPathFileAccess) f.name = store.kind(name);
  return f;
}

}  // namespace trp520
