// The till's windows opened on a workstation that is no till, as the program makes one: its till
// data module there, never attached. Each window either opens or says why it cannot and closes;
// none takes the program down.
#include "app/pos/udm_frente_caixa.h"
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "pos/telas_frente_caixa.h"
#include "support/janela_teste.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <memory>
#include <vector>

namespace zx::test {
namespace {

class TelasForaDoCaixaTest : public JanelaTest {
protected:
    void SetUp() override {
        JanelaTest::SetUp();
        usa_impressora_fiscal = QStringLiteral("Nao");
        caixa_ = std::make_unique<Tdm_frente_caixa>();
        caixa_->DataModuleCreate();
        dm_frente_caixa = caixa_.get();
    }
    void TearDown() override {
        dm_frente_caixa = nullptr;
        caixa_.reset();
        JanelaTest::TearDown();
    }
    std::unique_ptr<Tdm_frente_caixa> caixa_;
};

TEST_F(TelasForaDoCaixaTest, EachTillWindowOpensOrSaysWhyAndNeverStopsTheProgram) {
    QSet<QString> antes;
    for (const TelaRegistrada& t : telasRegistradas()) {
        antes.insert(t.nome);
    }
    registra_telas_frente_caixa();

    int vistas = 0;
    for (const TelaRegistrada& t : telasRegistradas()) {
        if (antes.contains(t.nome)) {
            continue;
        }
        SCOPED_TRACE(t.nome.toStdString());
        ++vistas;
        std::unique_ptr<QDialog> tela;
        QStringList abertas;
        try {
            tela = criaTela(t.nome);
            ASSERT_NE(tela, nullptr);
            std::vector<std::function<void(Driver&)>> roteiros(6, [](Driver& d) {
                if (auto* j = qobject_cast<QDialog*>(d.janela())) {
                    j->done(QDialog::Rejected);
                }
            });
            abertas = comJanelas([&] { tela->exec(); }, roteiros);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the window threw: " << e.what();
            mensagens();
            continue;
        }
        const QStringList ditas = mensagens();
        // Closed at once without a word would leave the clerk guessing.
        if (!abertas.contains(tela->objectName())) {
            EXPECT_FALSE(ditas.isEmpty());
        }
        if (t.nome == QLatin1String("frmmov_cupom_fiscal_forma_pagamento")) {
            EXPECT_EQ(ditas, QStringList{QStringLiteral(
                                 "Atenção: Esta Tela somente pode ser Utilizada no Frente de Caixa. Verifique...")});
            EXPECT_FALSE(abertas.contains(tela->objectName()));
        }
    }
    EXPECT_GT(vistas, 10);
}

}  // namespace
}  // namespace zx::test
