#pragma once
// A behaviour-tree asset: {"type": "BehaviourTree", "fields": {"variables": [...], "root": node}}.
//   variable: {"name": "AiTarget", "type": "IAiTarget", "value": initial} ("value" optional; object types
//     take null only). A blackboard naming the asset in its "tree" field declares these variables.
//   node: {"task": "Sequence", "params": {"name": literal or {"bb": "Variable"}}, "children": [nodes]}
//     ("params" and "children" optional).
// Faults in the declarations or the node tree are reported naming the file and the field path and leave
// the asset loaded but invalid: its tree does not start.
#include "engine/bt/Blackboard.h"
#include "engine/scene/Asset.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Bt {

struct VariableDeclaration {
    std::string Name;
    std::shared_ptr<const VariableType> Type;
    std::any Initial; ///< empty: the type's default
};

/// Reads a literal of a value type (bool, int, float, string, Vector3) or null for an object type into
/// `out`; false with a reason in `error` when the JSON does not fit the type.
bool ReadLiteral(const VariableType& type, const Json& value, std::any& out, std::string& error);

class TreeAsset : public Asset {
public:
    struct Declarations {
        std::vector<VariableDeclaration> Items;
        bool Faulty = false;
    };
    /// The node tree as written; validated at load.
    struct RootNode {
        std::shared_ptr<const Json> Value;
    };

    static void Reflect(TypeBuilder<TreeAsset>& t);

    const std::vector<VariableDeclaration>& Variables() const { return _variables.Items; }
    const VariableDeclaration* FindVariable(std::string_view name) const;
    /// Declares every variable on `list` with its initial value.
    void DeclareVariables(VariableList& list) const;

    /// Whether the declarations and the node tree passed validation.
    bool Valid() const { return _valid && !_variables.Faulty; }
    void SetInvalid() const { _valid = false; }
    const Json* Root() const { return _root.Value.get(); }

private:
    Declarations _variables;
    RootNode _root;
    mutable bool _valid = true;
};

} // namespace Engine::Bt
