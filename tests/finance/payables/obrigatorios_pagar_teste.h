#pragma once
// "Gravar" pressed on a payables window once per required field, in the window's own order: each
// refusal is the one message naming the field, the focus is left on it, the table stays empty, and
// the field's text is then typed for the next round.

#include "support/janela_teste.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLatin1Char>
#include <QString>
#include <QStringList>

#include <functional>
#include <span>

#include <gtest/gtest.h>

namespace zx::test {

struct CampoObrigatorio {
    const char* campo;     // the refusal's caption; none: the date's own message
    const char* controle;  // where the focus is left, and what is typed next
    const char* texto;
};

// `grava` presses "Gravar"; `contagem` is the query that must keep answering 0.
inline void confereObrigatorios(Driver& d, std::span<const CampoObrigatorio> passos, const std::function<void()>& grava,
                                const std::function<QStringList()>& contagem) {
    for (const CampoObrigatorio& p : passos) {
        SCOPED_TRACE(p.controle);
        mensagens();
        grava();
        const QString esperada =
            p.campo ? QString::fromUtf8(p.campo) +
                          QStringLiteral(" não informado. Preencha o campo para poder salvar o registro...")
                    : QStringLiteral("Data da Emissão não Informado ou Inválido. Verifique...");
        const QStringList m = mensagens();
        ASSERT_EQ(m.size(), 1) << m.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(m.front().endsWith(esperada)) << m.front().toStdString();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.controle));
        EXPECT_EQ(contagem(), QStringList{QStringLiteral("0")});
        d.digita(QString::fromLatin1(p.controle), QString::fromUtf8(p.texto));
    }
}

}  // namespace zx::test
