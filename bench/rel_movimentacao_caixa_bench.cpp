// The cash movement report of an account with 100,000 lines in the period (500 a day over 200
// days, after a month of earlier lines), each day with its previous balance, its sales by payment
// condition and this till's receipts read: from "Filtrar" until the report is printed to a PDF
// file (target 5 s). The lines read as receipts do ("Recto NF 123", a customer's name): the
// printing costs in proportion to the text drawn, so longer histories print slower (with 53
// characters a line instead of about 25, some 2.5 s more on a shared machine). The window and
// database are the tests' (current-schema template, company 1). Wall and process time of 5
// runs; the reading alone (destination left) apart.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "forms/relatorio.h"
#include "medidas.h"
#include "relatorio_medido.h"
#include "support/janela_teste.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kDiasMovimentacao = 200;
constexpr int kLinhasDia = 500;

void movimento(bench::AmbienteJanela& amb) {
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO) VALUES (1, 1, 'CAIXA', 'Caixa', 0)");
    amb.executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 1, 'A VISTA')");
    amb.executa("INSERT INTO CAD_CONDICAO_PAGAMENTO (EMPRESA, CADASTRO, DESCRICAO) VALUES (1, 2, 'CARTAO')");
    // The database numbers each line and keeps the running balances; a third of the lines come
    // from till 001, in and out in turn. The month before the period holds the first balances.
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 0;\nDECLARE N INTEGER = " +
                std::to_string(kDiasMovimentacao * kLinhasDia) + ";\nDECLARE P INTEGER = " +
                std::to_string(kLinhasDia) + R"sql(;
BEGIN
  WHILE (I < 30) DO
  BEGIN
    INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, DATA, HISTORICO, REFERENCIA, DEBITO, CREDITO, SALDO)
    VALUES (1, 1, 1, DATE '2023-12-01' + :I, 'SALDO ANTERIOR', 'ABERTURA', 0, 100, 0);
    I = I + 1;
  END
  I = 0;
  WHILE (I < N) DO
  BEGIN
    INSERT INTO CAD_IT_CONTA (EMPRESA, CONTA, SEQ, CAIXA, DOCUMENTO, NUMERO, PARCELA, DATA, HISTORICO, REFERENCIA,
      DEBITO, CREDITO, SALDO)
    VALUES (1, 1, 1, IIF(MOD(:I, 3) = 0, '001', NULL), IIF(MOD(:I, 3) = 0, 'NF', NULL), :I, 1,
      DATE '2024-01-01' + :I / :P, 'Recto NF ' || :I, 'CLIENTE ' || MOD(:I, 997),
      IIF(MOD(:I, 2) = 0, 0, 7.25), IIF(MOD(:I, 2) = 0, 10, 0), 0);
    I = I + 1;
  END
END)sql");
    // Ten sales a day at two tills, each paid by both conditions.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE D INTEGER = 0;
DECLARE C INTEGER;
BEGIN
  WHILE (D < )sql" + std::to_string(kDiasMovimentacao) +
                R"sql() DO
  BEGIN
    C = 0;
    WHILE (C < 10) DO
    BEGIN
      INSERT INTO MOV_CUPOM_FISCAL (EMPRESA, CAIXA, ANO, NUMERO, EMISSAO, TIPO_DOCUMENTO, STATUS,
        NUMERO_SERIE_CRIPTOGRAFADO, EMISSAO_CRIPTOGRAFADO, TIPO_DOCUMENTO_CRIPTOGRAFADO)
      VALUES (1, IIF(MOD(:C, 2) = 0, '001', '002'), 2024, :D * 10 + :C, DATE '2024-01-01' + :D, 'RV', 'Faturado',
        'X', 'X', 'X');
      INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR,
        VALOR_RECEBIDO, VALOR_ORIGINAL)
      VALUES (1, IIF(MOD(:C, 2) = 0, '001', '002'), 2024, :D * 10 + :C, 1, 12.5, 12.5, 0);
      INSERT INTO MOV_CUPOM_FISCAL_CONDICAO_PAGTO (EMPRESA, CAIXA, ANO, NUMERO, CONDICAO_PAGAMENTO, VALOR,
        VALOR_RECEBIDO, VALOR_ORIGINAL)
      VALUES (1, IIF(MOD(:C, 2) = 0, '001', '002'), 2024, :D * 10 + :C, 2, 30, 30, 0);
      C = C + 1;
    END
    D = D + 1;
  END
END)sql");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    movimento(amb);
    registra_telas_banco();
    pausa_final_barra_progresso = 0;
    numero_caixa = QStringLiteral("001");  // the receipts of this till are read each day too
    QTemporaryDir dir;
    forms::impressora_relatorios.outputFile = dir.filePath(QStringLiteral("movimentacao.pdf"));
    const QString ultimo = QDate(2024, 1, 1).addDays(kDiasMovimentacao - 1).toString(QStringLiteral("dd/MM/yyyy"));
    const bench::RelatorioMedido m =
        bench::mede_relatorio(QStringLiteral("frmrel_movimentacao_caixa"), [&ultimo](test::Driver& d) {
            d.digita(QStringLiteral("edtdata_inicial"), QStringLiteral("01/01/2024"));
            d.digita(QStringLiteral("edtdata_final"), ultimo);
            d.digita(QStringLiteral("edtconta"), QStringLiteral("1"));
            d.foca(QStringLiteral("btnfiltrar"));
        });
    forms::impressora_relatorios = {};
    numero_caixa.clear();
    amb.encerra();
    if (!m.impresso) {
        std::fprintf(stderr, "the report was not printed\n");
        return 1;
    }
    const int linhas = kDiasMovimentacao * kLinhasDia;
    std::printf("Cash movement of %d lines over %d days to PDF, wall (s): %s (target 5)\n", linhas,
                kDiasMovimentacao, bench::Texto(m.parede, "%.2f").c_str());
    std::printf("Cash movement of %d lines to PDF, process (s): %s\n", linhas, bench::Texto(m.cpu, "%.2f").c_str());
    std::printf("Cash movement of %d lines, reading only (destination left), wall (s): %s\n", linhas,
                bench::Texto(m.leitura, "%.2f").c_str());
    return 0;
}
