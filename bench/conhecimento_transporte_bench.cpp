// The CT-e issuance window over a large table: a stored CT-e of 990 NF-e keys and 20 value lines
// opened by its number typed (target 200 ms), and previous / next among 200,000 CT-e of the series
// (target 50 ms). Prints wall time of each over its runs (median, min, max). Needs ZX_SCHEMAS_DIR
// and ZX_SOURCE_DIR as the transport tests do.
#include "common/uglobal.h"
#include "medidas.h"
#include "transport/fixture_gera_cte.h"
#include "transport/umov_conhecimento_transporte.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

namespace zx::test {
namespace {

using ConhecimentoTransporteBench = GeraCteTest;

TEST_F(ConhecimentoTransporteBench, OpenAndWalkAmong200000) {
    std::vector<std::string> chaves;
    for (int i = 0; i < 990; ++i) {
        chaves.push_back(chave_cte_teste(55, "11444777000161", 1000 + i));
    }
    grava_cte(1, {}, chaves);
    // 18 more value lines (20 in all), then 199,999 more CT-e of the series.
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 3; BEGIN WHILE (I <= 20) DO BEGIN "
            "INSERT INTO MOV_IT_CONHECIMENTO_VALOR (EMPRESA, SERIE, NUMERO, SEQ, CONHECIMENTO_TIPO_VALOR, "
            "CONHECIMENTO_TIPO_VALOR_DESC, VALOR, SOMA_TOTAL) VALUES (1, 1, 1, :I, 9, 'OUTROS', 1.25, 'Sim'); "
            "I = I + 1; END END");
    executa("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 200000) DO BEGIN "
            "INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, TIPO_TOMADOR) "
            "VALUES (1, 1, :I, 'CTE Pendente', 'Remetente'); I = I + 1; END END");
    empresa("SERIE_CTE = 1");
    numero_documento = 0;
    serie_documento.clear();
    transporte::Tfrmmov_conhecimento_transporte j;
    j.show();
    QApplication::processEvents();
    auto* numero = j.findChild<QLineEdit*>(QStringLiteral("edtnumero"));
    std::vector<double> abre, vizinho;
    for (int rodada = 0; rodada < 7; ++rodada) {
        numero->setText(QStringLiteral("100000"));
        numero->setModified(true);
        j.edtnumeroExit();
        const double p0 = bench::Parede();
        numero->setText(QStringLiteral("1"));
        numero->setModified(true);
        j.edtnumeroExit();
        QApplication::processEvents();
        abre.push_back(bench::Parede() - p0);
        ASSERT_EQ(j.registro().detalhe(0).recordCount(), 990);
        ASSERT_EQ(j.registro().detalhe(1).recordCount(), 20);

        numero->setText(QStringLiteral("100000"));
        numero->setModified(true);
        j.edtnumeroExit();
        const double v0 = bench::Parede();
        if (rodada % 2) {
            j.btnProximoClick();
        } else {
            j.btnAnteriorClick();
        }
        QApplication::processEvents();
        vizinho.push_back(bench::Parede() - v0);
        ASSERT_EQ(j.registro().numero(), rodada % 2 ? 100001 : 99999);
    }
    std::printf("open a CT-e of 990 NF-e keys and 20 value lines, wall (s): %s\n", bench::Texto(abre).c_str());
    std::printf("previous / next among 200,000 CT-e, wall (s):             %s\n", bench::Texto(vizinho).c_str());
    std::printf("again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
                "../../bin/conhecimento_transporte_bench\n");
    j.registro().limpa();
}

}  // namespace
}  // namespace zx::test
