// A Cappta reprint whose customer copy printed and whose line breaks before the store's copy
// failed, the operator not asking again: the management report the customer copy opened is closed
// on the printer, so the till's next document can open. Driven through the window, on the printer
// simulator of each brand that opens a report with its first line.

#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "pos/cappta_teste.h"
#include "pos/impressora_simulada_teste.h"
#include "pos/tef/cappta/ufuncoes_cappta.h"
#include "pos/tef_teste.h"
#include "pos/telas_cappta.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace zx::test {
namespace reimpressao_cappta_separacao {

const QString kSepControle = QStringLiteral("123456");
const QString kSepRetentar =
    QStringLiteral("A impressora não responde!\rDeseja imprimir novamente?");

class ReimpressaoCapptaSeparacaoTest : public TefTest {
protected:
    void SetUp() override {
        TefTest::SetUp();
        registra_telas_cappta();
        caixa("2", 1, 1, 2);
        cappta_ = std::make_unique<SimuladorCappta>(pasta("cappta"));
    }
    void TearDown() override {
        d_.reset();
        j_.reset();
        messages().answers.clear();
        libera_cliente_cappta();
        impressora_.reset();
        cappta_.reset();
        TefTest::TearDown();
    }

    std::unique_ptr<SimuladorCappta> cappta_;
    std::unique_ptr<ImpressoraSimuladaTeste> impressora_;
    std::unique_ptr<QDialog> j_;
    std::unique_ptr<Driver> d_;
};

struct CasoSeparacao {
    const char* marca;
    const char* modelo;
    const char* linha;  // the report's line print
    const char* fecho;  // the report's close
};

TEST_F(ReimpressaoCapptaSeparacaoTest, AFailedBreakAfterThePrintedCustomerCopyClosesTheReport) {
    const CasoSeparacao casos[] = {
        {"BEMATECH", "MP-2100 TH FI", "Bematech_FI_RelatorioGerencial",
         "Bematech_FI_FechaRelatorioGerencial"},
        {"DARUMA", "FS 600", "Daruma_FI_RelatorioGerencial", "Daruma_FI_FechaRelatorioGerencial"},
    };
    int n = 0;
    for (const CasoSeparacao& c : casos) {
        SCOPED_TRACE(c.marca);
        d_.reset();
        j_.reset();
        impressora_.reset();
        impressora_ = std::make_unique<ImpressoraSimuladaTeste>(pasta("ecf") + QString::number(++n),
                                                                QString::fromLatin1(c.marca),
                                                                QString::fromLatin1(c.modelo));
        SimuladorCappta::aponta_ini(arquivo_ini);
        ImpressoraSimuladaTeste& p = *impressora_;
        QFile::remove(local(kArquivoTef));
        cappta_->operacao(
            {SimuladorCappta::aprovada(QStringLiteral("VIA CLIENTE\r\nCONTROLE= 123456"),
                                       QStringLiteral("VIA LOJA\r\nCONTROLE= 123456"))});
        p.sim.limpa_diario();
        // The customer copy's two lines print; the line breaks after them do not.
        const QString linha = QString::fromLatin1(c.linha);
        p.sim.falha(QJsonObject{{"funcao", linha}, {"vezes", 2}, {"retorno", 1}});
        p.sim.falha(QJsonObject{{"funcao", linha}, {"vezes", 1}, {"retorno", 0}});
        reimprime_comprovante_tef = true;

        j_ = criaTela(QStringLiteral("frmfuncoes_administrativas_cappta"));
        ASSERT_NE(j_, nullptr);
        d_ = std::make_unique<Driver>(j_.get());
        j_->show();
        QApplication::setActiveWindow(j_.get());
        QCoreApplication::processEvents();
        d_->digita(QStringLiteral("edtnumero_controle"), kSepControle);
        // Sim to the reprint; every later question (printing again) is answered Não.
        messages().answers = {true};
        messages().shown.clear();
        d_->clica(QStringLiteral("btnok"));
        QCoreApplication::processEvents();

        EXPECT_TRUE(mostradas().contains(kSepRetentar))
            << mostradas().join(QLatin1Char('|')).toStdString();
        // Printed: the customer's two lines; the breaks failed, the store's copy never started.
        const QStringList linhas_impressas = p.chamadas({linha});
        ASSERT_EQ(linhas_impressas.size(), 3);
        EXPECT_TRUE(linhas_impressas.at(0).contains(QStringLiteral("VIA CLIENTE")));
        EXPECT_TRUE(linhas_impressas.at(1).contains(QStringLiteral("CONTROLE= 123456")));
        // Nothing left open on the printer: the report was closed as a report.
        EXPECT_TRUE(p.sim.estado().value(QStringLiteral("documento")).isNull())
            << QJsonDocument(p.sim.estado()).toJson().toStdString();
        int fechos = 0;
        for (const QJsonObject& chamada : p.sim.chamadas(QString::fromLatin1(c.fecho))) {
            fechos += chamada.value(QStringLiteral("retorno")).toInt() == 1 ? 1 : 0;
        }
        EXPECT_EQ(fechos, 1);
        EXPECT_FALSE(reimprime_comprovante_tef);
        EXPECT_TRUE(QFile::exists(local(kArquivoTef)));
        EXPECT_FALSE(j_->isVisible());
        EXPECT_EQ(linhasCaixa(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM MOV_CUPOM_FISCAL")),
                  QStringList{QStringLiteral("0")});
    }
}

}  // namespace reimpressao_cappta_separacao
}  // namespace zx::test
