#pragma once
// What the support window's repair tests share: the window open as the technician opens it,
// an entry of its menu (or its button "Teste") clicked with every message answered from a
// script, and an error no repair handled shown as the program shows it.

#include "admin/admin_teste.h"
#include "common/hash_registro.h"
#include "common/hash_registros.h"
#include "platform/db/win1252.h"
#include "common/erros_banco.h"
#include "common/ubarra_progresso.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

#include <QAction>
#include <QDialog>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace zx::test {

// The row's stored hash and count against those its present content gives.
inline ::testing::AssertionResult hashConfere(db::Connection& banco, const RegistroHash& r) {
    int colunas = 0;
    bool encontrado = false;
    QByteArray gravado;
    int quantidade = -1;
    const QString texto =
        monta_texto_registro(banco, r, 0, {}, &colunas, &encontrado, &gravado, &quantidade);
    if (!encontrado) {
        return ::testing::AssertionFailure() << "no row";
    }
    const QByteArray calculado = gera_hash_registro(QByteArray::fromStdString(db::toWin1252(texto)));
    if (calculado != gravado || colunas != quantidade) {
        return ::testing::AssertionFailure()
               << "stored " << gravado.toHex().toStdString() << "/" << quantidade
               << ", content gives " << calculado.toHex().toStdString() << "/" << colunas;
    }
    return ::testing::AssertionSuccess();
}

class SuporteReparoTest : public AdminTest {
protected:
    void SetUp() override {
        AdminTest::SetUp();
        ui::Janela::defineTratadorErros(trata_erro_aplicacao);
        janela_ = abreTelaAdmin(QStringLiteral("frmsuporte"));
        ASSERT_NE(janela_, nullptr);
        mensagens();
    }
    void TearDown() override {
        janela_.reset();
        ui::Janela::defineTratadorErros({});
        AdminTest::TearDown();
    }

    // The entry, enabled, clicked; each message the repair shows takes the next answer.
    void executaEntrada(const char* objeto, std::initializer_list<bool> respostas) {
        messages().answers.assign(respostas.begin(), respostas.end());
        if (auto* acao = janela_->findChild<QAction*>(QLatin1String(objeto))) {
            ASSERT_TRUE(acao->isEnabled()) << objeto;
            acao->trigger();
        } else {
            Driver d(janela_.get());
            ASSERT_TRUE(d.habilitado(QLatin1String(objeto))) << objeto;
            d.clica(QLatin1String(objeto));
        }
        EXPECT_TRUE(messages().answers.empty()) << objeto << ": fewer messages than scripted";
    }

    // "Não" to each entry's question: nothing but the question is shown and `retrato` (the rows
    // the entries would change) stays as it was.
    void confereNaoNadaMuda(std::initializer_list<const char*> entradas,
                            const std::function<QStringList()>& retrato) {
        const QStringList antes = retrato();
        for (const char* entrada : entradas) {
            SCOPED_TRACE(entrada);
            executaEntrada(entrada, {false});
            const QStringList m = mensagens();
            ASSERT_EQ(m.size(), 1) << m.join(u'\n').toStdString();
            EXPECT_TRUE(m[0].startsWith(QStringLiteral("Confirmação: "))) << m[0].toStdString();
            EXPECT_EQ(retrato(), antes);
        }
    }

    // Every product of the database gets the hash its content gives, as a save leaves it.
    void gravaHashProdutos() {
        registros_hash.clear();
        for (const QString& l : linhas(QStringLiteral("SELECT EMPRESA, CADASTRO FROM CAD_PRODUTO"))) {
            const QStringList c = l.split(QLatin1Char('|'));
            registros_hash.push_back(registro_hash(QStringLiteral("CAD_PRODUTO"),
                                                   {{QStringLiteral("EMPRESA"), c[0]},
                                                    {QStringLiteral("CADASTRO"), c[1]}}));
        }
        banco().defaultTransaction().startIfNone();
        grava_hash_registros(banco());
        banco().defaultTransaction().commit();
        registros_hash.clear();
    }

    std::unique_ptr<QDialog> janela_;
};

// The product repairs' tests: the progress window ends without its final pause, and the
// suppliers the products name are registered by code.
class SuporteProdutoReparoTest : public SuporteReparoTest {
protected:
    void SetUp() override {
        SuporteReparoTest::SetUp();
        pausa_final_barra_progresso = 0;
    }
    void TearDown() override {
        pausa_final_barra_progresso = 1000;
        SuporteReparoTest::TearDown();
    }
    void pessoa(int cadastro, const char* nome) {
        executa("DELETE FROM CAD_PESSOA WHERE CADASTRO = " + std::to_string(cadastro));
        executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME) VALUES (" + std::to_string(cadastro) +
                ", '" + nome + "')");
    }
};

}  // namespace zx::test
