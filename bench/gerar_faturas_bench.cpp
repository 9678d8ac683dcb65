// The freight invoice's "Filtrar" over 100,000 authorised and delivered CT-e of ten payers and
// 100 days (target 2 s): one payer's month (3,000 CT-e) and one payer's whole range (10,000),
// each time on a new invoice. Prints wall time of each over its runs (median, min, max). Needs
// ZX_SCHEMAS_DIR and ZX_SOURCE_DIR as the transport tests do.
#include "app/registro_telas.h"
#include "app/sessao.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "platform/db/clientdataset.h"
#include "support/janela_teste.h"
#include "transport/telas_transporte.h"
#include "transport/umov_conhecimento_transporte_gerar_faturas.h"

#include <QApplication>

#include <cstdio>

namespace zx::test {
namespace {

using GerarFaturasBench = JanelaTest;

// Seeds the CT-e once, then runs each case five times in the same window. Integer division and MOD
// spread the rows: payer 12 gets the multiples of 10, which is 10,000 CT-e, and the day offset
// MOD(I / 10, 100) gives that payer exactly 100 on each of the 100 days.
TEST_F(GerarFaturasBench, FiltrarOver100000Cte) {
    registra_telas_transporte();
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_TRANSPORTADORA) VALUES (12, 'TOMADOR', '2')");
    executa(
        "UPDATE CAD_EMPRESA SET TIPO_GERACAO_FATURA_CTE = 'Controle de Entregas' WHERE CADASTRO = "
        "1");
    // Comes after the company's update, so that the session data loaded here includes the invoice
    // generation mode just set.
    carrega_dados_sessao();
    // Payers 12 to 21 in turn; issued over 100 days from April 1st, delivered two days later.
    executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
DECLARE D DATE;
DECLARE K VARCHAR(54);
BEGIN
  WHILE (I <= 100000) DO
  BEGIN
    D = DATEADD(MOD(I / 10, 100) DAY TO DATE '2024-04-01');
    K = LPAD(I, 44, '0');
    INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, STATUS, TOTAL, EMISSAO, NOME_DESTINATARIO,
        CEP_DESTINATARIO, NOME_CIDADE_DESTINATARIO, ESTADO_DESTINATARIO)
      VALUES (1, 1, :I, 'CTE Autorizada', 100 + MOD(:I, 7), :D, 'DESTINATARIO', '01.001-000', 'SAO PAULO', 'SP');
    INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML) VALUES (1, :I, :K);
    INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR) VALUES (1, :I, 'Lançado', 12 + MOD(:I, 10));
    INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, NUMERO_LANCAMENTO_COMPRA) VALUES (1, :I, 1, :I);
    INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ, ARQUIVO_XML_NFE) VALUES (1, 1, :I, 1, :K);
    INSERT INTO MOV_IT_NOTA_COMPRA_ENTREGA (EMPRESA, NUMERO, NUMERO_NOTA_COMPRA, DATA_HORA, OCORRENCIA_TRANSPORTE)
      VALUES (1, :I, :I, DATEADD(2 DAY TO :D), 'Entregue');
    I = I + 1;
  END
END)sql");
    numero_documento = 0;
    transporte::Tfrmmov_conhecimento_transporte_gerar_faturas j;
    j.show();
    QApplication::processEvents();
    Driver d(&j);
    // Dates are typed as day, month and year without separators. From 3 May to 1 June is 30 days,
    // and 30 x 100 = 3,000 CT-e. Issue dates run from 1 April to 9 July and deliveries from 3
    // April to 11 July, so the second range holds all 10,000, and both counts are the same by
    // either date.
    const struct {
        const char* rotulo;
        const char* de;
        const char* ate;
        int linhas;
    } casos[] = {
        {"one payer's month (3,000 CT-e)", "03052024", "01062024", 3000},
        {"one payer's 100 days (10,000 CT-e)", "01042024", "31072024", 10000},
    };
    for (const auto& c : casos) {
        std::vector<double> v;
        for (int rodada = 0; rodada < 5; ++rodada) {
            // Clears the rows and filters of the run before, so that each run fills an empty
            // invoice; this stays outside the clock.
            j.btnlimparClick();
            d.digita(QStringLiteral("edttomador"), QStringLiteral("12"));
            d.digita(QStringLiteral("edtdata_inicial"), QString::fromLatin1(c.de));
            d.digita(QStringLiteral("edtdata_final"), QString::fromLatin1(c.ate));
            // Moving the focus first keeps the leaving of the date field out of the measured time.
            d.foca(QStringLiteral("btnfiltrar"));
            const double p0 = bench::Parede();
            d.clica(QStringLiteral("btnfiltrar"));
            // Still inside the clock, so that events the click left pending, such as repainting
            // the grid, count too.
            QApplication::processEvents();
            v.push_back(bench::Parede() - p0);
            // Checked in each run, with the label telling which case failed; a wrong count ends
            // the test before that case's times are printed.
            ASSERT_EQ(j.registro().detalhe(0).recordCount(), c.linhas) << c.rotulo;
        }
        std::printf("Filtrar over 100,000 CT-e, %s, wall (s): %s (target 2)\n", c.rotulo,
                    bench::Texto(v).c_str());
    }
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/gerar_faturas_bench\n");
    // The last run leaves 10,000 rows in the record; they are discarded before the window is
    // destroyed.
    j.registro().limpa();
}

}  // namespace
}  // namespace zx::test
