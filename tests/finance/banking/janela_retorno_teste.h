#pragma once
// The bank return window as the tests drive it: opened by its screen name, a file imported and
// "Baixar" confirmed, each answering with the messages shown.

#include "app/registro_telas.h"
#include "finance/banking/umov_boleto_retorno.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <memory>

namespace zx::test {

inline std::unique_ptr<bancario::Tfrmmov_boleto_retorno> abreJanelaRetorno() {
    std::unique_ptr<QDialog> tela = criaTela(QStringLiteral("frmmov_boleto_retorno"));
    auto* j = dynamic_cast<bancario::Tfrmmov_boleto_retorno*>(tela.get());
    EXPECT_NE(j, nullptr);
    tela.release();
    std::unique_ptr<bancario::Tfrmmov_boleto_retorno> janela(j);
    janela->show();
    QCoreApplication::processEvents();
    mensagens();
    return janela;
}

inline QStringList importaRetorno(bancario::Tfrmmov_boleto_retorno& j, const QString& arquivo) {
    Driver d(&j);
    d.controle<QLineEdit>(QStringLiteral("edtarquivo"))->setText(arquivo);
    mensagens();
    d.clica(QStringLiteral("btnabrir"));
    return mensagens();
}

// "Baixar" pressed and its question answered yes; the messages shown after the question.
inline QStringList baixaRetorno(bancario::Tfrmmov_boleto_retorno& j) {
    Driver d(&j);
    mensagens();
    messages().answers = {true};
    d.clica(QStringLiteral("btnbaixar"));
    messages().answers.clear();
    QStringList m = mensagens();
    const QString pergunta = QStringLiteral("Confirmação: Desejas Realmente Baixar os Titulos a Receber ?");
    if (!m.isEmpty() && m.first() == pergunta) {
        m.removeFirst();
    }
    return m;
}

// The message shown that begins with `inicio` (one of the window's reports), or empty.
inline QString relatorioRetorno(const QStringList& m, const QString& inicio) {
    for (const QString& s : m) {
        if (s.startsWith(inicio)) {
            return s;
        }
    }
    return {};
}

}  // namespace zx::test
