#pragma once
// The registration windows keep F4 for their own code and description: a code field of another
// table on the same window would never see it. The window hands F4 on to that field from its
// key preview with this.

#include "forms/campo_codigo.h"
#include "platform/ui/janela.h"

#include <QEvent>
#include <QKeyEvent>

#include <map>

namespace zx::admin {

using CamposConsulta = std::map<const QObject*, forms::CampoCodigo*>;

// True when the key was F4 on one of `campos`, whose lookup then ran.
inline bool consultaComF4(const CamposConsulta& campos, QObject* alvo, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* k = static_cast<QKeyEvent*>(evento);
    const auto it = campos.find(alvo);
    if (it == campos.end() || k->key() != Qt::Key_F4 ||
        (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    forms::CampoCodigo* campo = it->second;
    ui::Janela::executa([campo] { campo->consulta(); });
    return true;
}

}  // namespace zx::admin
