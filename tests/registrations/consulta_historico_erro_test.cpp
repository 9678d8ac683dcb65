// The audit-log lookup's "Filtrar" whose read fails: the error is told and the wait window goes.

#include "common/erros_banco.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "registrations/cadastro_teste.h"
#include "platform/ui/janela.h"
#include "support/scripted_messages.h"

namespace zx {
namespace {

using test::Driver;

class ConsultaHistoricoErroTest : public test::CadastroTest {
protected:
    // The program's own handler of an error a window action lets out, as its start-up sets it.
    void SetUp() override {
        test::CadastroTest::SetUp();
        ui::Janela::defineTratadorErros(trata_erro_aplicacao);
    }
    void TearDown() override {
        ui::Janela::defineTratadorErros(nullptr);
        test::CadastroTest::TearDown();
    }
};

TEST_F(ConsultaHistoricoErroTest, AReadThatFailsLeavesNoWaitWindowUp) {
    executa("DELETE FROM CAD_RAMO_ATIVIDADE");
    auto j = abre(QStringLiteral("frmcad_ramo_atividade"));
    Driver d(j.get());
    d.digita(QStringLiteral("edtdescricao"), QStringLiteral("PESCA"));
    d.clica(QStringLiteral("btngravar"));
    d.digita(QStringLiteral("edtcadastro"), QStringLiteral("1"));
    d.foca(QStringLiteral("edtdescricao"));
    test::mensagens();
    bool barra_aberta = true;
    QStringList ditas;
    test::comJanelas([&] { d.tecla(Qt::Key_H, Qt::ControlModifier); },
                     {[&](Driver& h) {
                         // The record's filter as the caller built it, here one the server refuses
                         // while reading.
                         filtro_relatorio += QStringLiteral(" AND 1/0 = 1");
                         h.clica(QStringLiteral("btnfiltrar"));
                         ditas = test::mensagens();
                         barra_aberta = frmbarra_progresso != nullptr;
                         h.tecla(Qt::Key_Escape);
                     }});
    EXPECT_EQ(ditas.size(), 1) << ditas.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(barra_aberta) << "the wait window stayed up after the failed read";
}

}  // namespace
}  // namespace zx
