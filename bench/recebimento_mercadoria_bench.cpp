// The goods receipt's closing check over a stored receipt of 2,000 NF-e of 10 volumes each and
// their 20,000 labels, among 100,000 purchase invoices (target 2 s). Prints wall time over its
// runs (median, min, max). Needs ZX_SCHEMAS_DIR and ZX_SOURCE_DIR as the transport tests do.
#include "common/uglobal.h"
#include "medidas.h"
#include "support/janela_teste.h"
#include "transport/umov_recebimento_mercadoria.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

namespace zx::test {
namespace {

using RecebimentoMercadoriaBench = JanelaTest;

TEST_F(RecebimentoMercadoriaBench, ClosingCheckOf2000InvoicesAnd20000Labels) {
    executa(
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (601, 'FABRICA DE MOVEIS "
        "SA', '2')");
    // Invoice I has key 3526 + I in 40 digits, series 1, number I and 10 volumes.
    executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
        "INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, IDENTIFICACAO_ARQUIVO_XML, "
        "SERIE_NOTA_FISCAL, "
        "NUMERO_NOTA_FISCAL, FORNECEDOR, STATUS, QUANTIDADE) VALUES (1, :I, "
        "'3526' || LPAD(:I, 40, '0'), '1', :I, 601, 'Lancada', 10); I = I + 1; END END");
    executa(
        "INSERT INTO MOV_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, STATUS, TOMADOR, RECEBIMENTO) "
        "VALUES (1, 1, 'Pendente', 601, CURRENT_DATE)");
    executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE V INTEGER; DECLARE S INTEGER = 0; BEGIN "
        "WHILE (I <= 2000) DO BEGIN "
        "INSERT INTO MOV_IT_RECEBIMENTO_MERCAD_NOTA (EMPRESA, NUMERO, SEQ, "
        "NUMERO_LANCAMENTO_COMPRA, "
        "IDENTIFICACAO_ARQUIVO_XML) VALUES (1, 1, :I, :I, '3526' || LPAD(:I, 40, '0')); "
        "V = 1; WHILE (V <= 10) DO BEGIN S = S + 1; "
        "INSERT INTO MOV_IT_RECEBIMENTO_MERCADORIA (EMPRESA, NUMERO, SEQ, CODIGO_BARRA_LIDO, "
        "VOLUME, "
        "SERIE_NOTA_VENDA, NUMERO_NOTA_VENDA, QUANTIDADE, VOLUMES_PRODUTO) VALUES (1, 1, :S, "
        "LPAD(:S, 45, '0'), :V, 1, :I, 1, 1); V = V + 1; END I = I + 1; END END");
    numero_documento = 1;
    transporte::Tfrmmov_recebimento_mercadoria j;
    j.show();
    QApplication::processEvents();
    ASSERT_EQ(j.registro().detalhe(0).recordCount(), 2000);
    ASSERT_EQ(j.registro().detalhe(1).recordCount(), 20000);
    std::vector<double> fechamento;
    for (int rodada = 0; rodada < 7; ++rodada) {
        const double p0 = bench::Parede();
        j.VerificaFechamento();  // aborts with the differences when any volume was missed
        fechamento.push_back(bench::Parede() - p0);
    }
    std::printf("closing check of 2,000 NF-e and 20,000 labels, wall (s): %s\n",
                bench::Texto(fechamento).c_str());
    std::printf(
        "again: cd build/tests/transport && ZX_SCHEMAS_DIR=... ZX_SOURCE_DIR=... "
        "../../bin/recebimento_mercadoria_bench\n");
    numero_documento = 0;
}

}  // namespace
}  // namespace zx::test
