// The cancellation's event batch is numbered by the date and time it is sent ("yymmddhhmm"),
// ten digits from 2022 on: the authority echoes the whole number back.

#include "gerenciar_nfe_teste.h"

#include "common/relogio.h"
#include "fiscal/config/componentes_fiscais.h"
#include "fiscal/nfe/nfe_componente.h"
#include "support/schemas.h"
#include "support/scripted_messages.h"

#include <QTableView>

#include <cstdint>
#include <vector>

namespace zx::test {
namespace {

// Cancels an invoice from the management window at three fixed moments and checks that the
// authority's reply echoes the batch number built from each moment. Every case freezes the
// program-wide clock `relogio`, brings in an invoice already authorised outside by querying it,
// then cancels it through the dialog that asks for the reason. Because `relogio` outlives a test,
// TearDown puts the real clock back before the base class tears down.
class LoteEventoNFeTest : public GerenciarNFeTest {
protected:
    void TearDown() override {
        relogio = [] { return QDateTime::currentDateTime(); };
        GerenciarNFeTest::TearDown();
    }
};

TEST_F(LoteEventoNFeTest, TheCancellationBatchIsTheWholeDateAndTimeOfItsSending) {
    ZX_EXIGE_SCHEMAS("nfe-PL_009_V4");
    inicia();
    struct Caso {
        int numero;
        QDateTime quando;
        std::int64_t lote;
    };
    // 31/12/2021 23:59 gives 21 12 31 23 59, or 2112312359, which still fits a signed 32-bit
    // integer (at most 2147483647). The 2025 and 2031 numbers do not, so `lote` has 64 bits.
    // Seconds are dropped.
    const std::vector<Caso> casos = {
        {21, QDateTime(QDate(2021, 12, 31), QTime(23, 59, 10)), 2112312359LL},
        {22, QDateTime(QDate(2025, 3, 4), QTime(10, 5, 33)), 2503041005LL},
        {23, QDateTime(QDate(2031, 11, 30), QTime(8, 1, 0)), 3111300801LL},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        // The moment is copied into the lambda, since the clock stays installed after the loop
        // variable is gone, until TearDown.
        relogio = [q = caso.quando] { return q; };
        nota(caso.numero, QStringLiteral("NFE Gerada"));
        autorizaFora(caso.numero);
        auto j = janela();
        Driver d(j.get());
        auto* grade = d.controle<QTableView>(QStringLiteral("dbnota_fiscal_venda"));
        d.tecla(Qt::Key_F7);
        // One row here, and again after F9, shows that the invoices cancelled by earlier cases are
        // in neither list.
        ASSERT_EQ(grade->model()->rowCount(), 1);
        messages().answers = {true};
        d.clica(QStringLiteral("btnconsultar_nfe"));
        d.tecla(Qt::Key_F9);
        ASSERT_EQ(grade->model()->rowCount(), 1);
        mensagens();
        messages().answers = {true, false};
        comJanelas([&] { d.clica(QStringLiteral("btncancelar")); },
                   {[](Driver& p) {
                       p.digita(QStringLiteral("edtprocura"), QStringLiteral("Lançada em duplicidade"));
                       p.clica(QStringLiteral("btnok"));
                   }});
        const QStringList m = mensagens();
        EXPECT_TRUE(m.join(QStringLiteral(" || ")).contains(QStringLiteral("Cancelada com Sucesso")))
            << m.join(QStringLiteral(" || ")).toStdString();
        const auto& ev = fiscal::componentes_fiscais().ZxNFe1.WebServices().EnvEvento;
        // Stops the test before the next line dereferences an absent reply.
        ASSERT_TRUE(ev.RetornoEvento);
        EXPECT_EQ(ev.RetornoEvento->idLote, caso.lote);
        EXPECT_EQ(linhas(QStringLiteral("SELECT STATUS FROM MOV_NOTA_FISCAL_VENDA WHERE NUMERO = %1").arg(caso.numero)),
                  QStringList{QStringLiteral("NFE Cancelada")});
    }
}

}  // namespace
}  // namespace zx::test
