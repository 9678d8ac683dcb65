#pragma once
// The "Gravar", "Limpar" and "Sair" buttons the administration windows share, with F10 for
// "Gravar" while it is enabled.

#include "platform/ui/janela.h"

#include <QPushButton>

#include <functional>

namespace zx::admin {

inline void ligaGravarLimparSair(ui::Janela& janela, QPushButton* gravar, QPushButton* limpar, QPushButton* sair,
                                 const std::function<void()>& aoGravar, const std::function<void()>& aoLimpar) {
    QObject::connect(gravar, &QPushButton::clicked, &janela, [aoGravar] { ui::Janela::executa(aoGravar); });
    QObject::connect(limpar, &QPushButton::clicked, &janela, [aoLimpar] { ui::Janela::executa(aoLimpar); });
    QObject::connect(sair, &QPushButton::clicked, &janela, &QDialog::reject);
    janela.defineTecla(Qt::Key_F10, [gravar, aoGravar] {
        if (gravar->isEnabled()) {
            gravar->setFocus();
            aoGravar();
        }
    });
}

}  // namespace zx::admin
