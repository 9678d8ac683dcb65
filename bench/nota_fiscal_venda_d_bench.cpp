// The detailed report of the series D-1 invoices over 25,000 authorised NF-e of four product
// items each (100,000 item lines), every one with its finalised D-1 invoice, 200 customers:
// from "Filtrar" until it is printed to a PDF file (target 5 s), and until the preview shows
// its first page (target 1 s). The window and database are the tests' (current-schema
// template, company 1). Wall and process time of 5 runs each; the reading alone (destination
// left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "reports/sales/telas_relatorios_vendas.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace zx;

namespace {

constexpr int kNotas = 25'000;
constexpr int kItens = 4;
const QString kTela = QStringLiteral("frmrel_nota_fiscal_venda_d_detalhado");

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    pausa_final_barra_progresso = 0;
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE) VALUES (1000 + :I, 'CLIENTE ' || (1000 + :I), '2'); "
        "INSERT INTO CAD_PRODUTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, :I, 'PRODUTO ' || :I); "
        "I = I + 1; END END");
    amb.executa("INSERT INTO CAD_NATUREZA_OPERACAO (EMPRESA, CADASTRO, DESCRICAO, GERA_FATURAMENTO_OPERACIONAL) "
                "VALUES (1, '5.102.00', 'VENDA', '2')");
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE S INTEGER; BEGIN WHILE (I <= " +
                std::to_string(kNotas) + R"sql() DO BEGIN
    INSERT INTO MOV_NOTA_FISCAL_VENDA (EMPRESA, SERIE, NUMERO, EMISSAO, CLIENTE, NOME_CLIENTE, NOME_CONTATO, STATUS,
      NOTA_FISCAL_ENTRADA, NOTA_FISCAL_PRODUTOR, VALOR_FRETE, VALOR_DESCONTO, FINALIDADE_EMISSAO_NFE,
      NATUREZA_OPERACAO_01)
    VALUES (1, 1, :I, DATEADD(MOD(:I, 366) DAY TO DATE '2024-01-01'), 1001 + MOD(:I, 200),
      'CLIENTE ' || (1001 + MOD(:I, 200)), 'CONTATO', 'NFE Autorizada', '1', '1', MOD(:I, 7), MOD(:I, 3), 'Normal',
      '5.102.00');
    S = 1;
    WHILE (S <= )sql" + std::to_string(kItens) + R"sql() DO BEGIN
      INSERT INTO MOV_IT_NOTA_VENDA_PRODUTO (EMPRESA, SERIE, NUMERO, SEQ, PRODUTO, DESCRICAO_PRODUTO, UNIDADE_PRODUTO,
        QUANTIDADE, VALOR, PERCENTUAL_DESCONTO, TOTAL, NATUREZA_OPERACAO)
      VALUES (1, 1, :I, :S, MOD(:I * :S, 200) + 1, 'PRODUTO ' || (MOD(:I * :S, 200) + 1), 'UN', :S, 2.5, 0, :S * 2.5,
        '5.102.00');
      S = S + 1;
    END
    INSERT INTO MOV_NOTA_FISCAL_VENDA_D (EMPRESA, SERIE, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO,
      NUMERO_BLOCO, STATUS)
    VALUES (1, 'D-1', :I, :I, 1, DATEADD(MOD(:I, 366) DAY TO TIMESTAMP '2024-01-01 10:00:00'), 1 + :I / 50,
      'Finalizado');
    I = I + 1; END END)sql");
    relatorios_vendas::registra_telas_relatorios_vendas();
    const auto nada = [](test::Driver&) {};

    const bench::PrimeiraPagina primeira = bench::mede_primeira_pagina(kTela, nada);
    const int linhas = primeira.linhas;
    const std::vector<double>& primeira_pagina = primeira.tempos;

    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("nota_fiscal_d.pdf"));
    const bench::RelatorioMedido m = bench::mede_relatorio(kTela, nada);
    forms::impressora_relatorios = {};
    amb.encerra();

    int falhas = 0;
    if (linhas != kNotas * kItens || !m.impresso) {
        std::fprintf(stderr, "wrong report: %d item lines (expected %d), printed %d\n", linhas, kNotas * kItens,
                     m.impresso ? 1 : 0);
        ++falhas;
    }
    bench::relata_relatorio("D-1 detailed report of " + std::to_string(linhas) + " item lines", m, primeira_pagina);
    return falhas ? 1 : 0;
}
