// The delivery control's list of filter type 1 ("NF-e recebida e não entregue (Carregadas)")
// over 100,000 purchase invoices (target: 1 s): the radio button chosen, the list read under the
// progress window and shown. 1,000 recipients in 100 cities; 20,000 invoices in 2,000 closed
// loadings, a quarter of them delivered; 10,000 in loadings still open; 20,000 CT-e carrying
// invoices, half of them still to send. The database is the tests' (current-schema template,
// company 1, its administrator). Wall and process time of each run after the first.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "medidas.h"
#include "troca_filtro.h"
#include "transport/telas_transporte.h"

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTableView>

#include <cstdio>
#include <cstdlib>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_transporte();
    pausa_final_barra_progresso = 0;
    // Invoices (first argument, default 100,000) and runs (second, default 6).
    const int notas = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 6;
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 1;
BEGIN
  INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE,
    NOME, FANTASIA, TIPO_TRANSPORTADORA, TIPO_FORNECEDOR) VALUES (1, '1', '1', '1', 'TRANSPORTADORA', 'RAPIDO', '2', '2');
  WHILE (I <= 1000) DO
  BEGIN
    INSERT INTO CAD_PESSOA (CADASTRO, CLI_13_SALARIO_MANUTENCAO, CLI_BLOQUEAR_VENDA_DIAS_ATRASO, TRA_ENVIAR_COMUNICADO_NFE,
      NOME, TIPO_CLIENTE, CIDADE, CEP, ENDERECO, NUMERO, BAIRRO, FONE_01)
    SELECT 1 + :I, '1', '1', '1', 'DESTINATARIO ' || :I, '2', CADASTRO, '80.000-' || LPAD(:I, 3, '0'), 'RUA ' || :I, :I,
      'CENTRO', '(41) 3333-0000'
      FROM CAD_CIDADE ORDER BY CADASTRO ROWS 1 + MOD(:I, 100) TO 1 + MOD(:I, 100);
    I = I + 1;
  END
END)sql");
    amb.executa("EXECUTE BLOCK AS\nDECLARE I INTEGER = 1;\nDECLARE N INTEGER = " +
                std::to_string(notas) + R"sql(;
DECLARE CHAVE VARCHAR(44);
BEGIN
  WHILE (I <= N) DO
  BEGIN
    CHAVE = '4126031122233300018155001' || LPAD(:I, 19, '0');
    INSERT INTO MOV_NOTA_FISCAL_COMPRA (EMPRESA, NUMERO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, EMISSAO, FORNECEDOR,
      DESTINATARIO, STATUS, TIPO_NOTA_FISCAL, IDENTIFICACAO_ARQUIVO_XML, STATUS_ENTREGA)
    VALUES (1, :I, :I, '1', DATE '2026-01-01' + MOD(:I, 60), 1, 2 + MOD(:I, 1000), 'Lançada', 'Compra', :CHAVE,
      IIF(:I <= 20000 AND MOD(:I, 4) = 0, 'Entregue', NULL));
    IF (MOD(:I, 10) = 1 AND :I <= 30000) THEN
      INSERT INTO MOV_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, TRANSPORTADORA, EMISSAO, STATUS)
      VALUES (1, (:I + 9) / 10, 1, DATE '2026-03-01', IIF(:I <= 20000, 'Carregamento', 'Pré-Carregamento'));
    IF (:I <= 30000) THEN
      INSERT INTO MOV_IT_CONTROLE_CARREGAMENTO (EMPRESA, NUMERO, SEQ, NUMERO_NOTA_COMPRA)
      VALUES (1, (:I + 9) / 10, MOD(:I - 1, 10) + 1, :I);
    IF (MOD(:I, 5) = 0) THEN
    BEGIN
      INSERT INTO MOV_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, EMISSAO, STATUS)
      VALUES (1, 1, :I, DATE '2026-03-01', IIF(MOD(:I, 10) = 0, 'CTE Autorizada', 'CTE Gerada'));
      INSERT INTO MOV_IT_CONHECIMENTO_TRANSPORTE (EMPRESA, SERIE, NUMERO, SEQ, ARQUIVO_XML_NFE)
      VALUES (1, 1, :I, 1, :CHAVE);
    END
    I = I + 1;
  END
END)sql");
    std::unique_ptr<QDialog> janela =
        criaTela(QStringLiteral("frmmov_nota_fiscal_compra_controle_entrega"));
    if (!janela) {
        std::fprintf(stderr, "the delivery control is not registered\n");
        return 1;
    }
    janela->show();
    QCoreApplication::processEvents();
    auto* tipo = janela->findChild<QRadioButton*>(QStringLiteral("rbtipo_filtro_1"));
    auto* grade = janela->findChild<QTableView*>(QStringLiteral("dbnotas"));
    // The first run warms the statement cache and the engine's pages.
    const bench::TrocaFiltro r = bench::mede_lista(grade, {}, [tipo] { tipo->click(); }, rodadas);
    const std::vector<double>& parede = r.parede;
    const std::vector<double>& cpu = r.cpu;
    const int linhas = r.linhas;
    janela->reject();
    janela.reset();
    amb.encerra();
    const int esperadas = notas >= 20000 ? 15000 : 0;
    if (esperadas && linhas != esperadas) {
        std::fprintf(stderr, "the loaded, undelivered invoices were not listed: %d rows\n", linhas);
        return 1;
    }
    std::printf("delivery list of type 1 over %d invoices (%d listed), wall (ms): %s (alvo 1000)\n",
                notas, linhas, bench::Texto(parede, "%.1f").c_str());
    std::printf("delivery list of type 1 over %d invoices (%d listed), process (ms): %s\n", notas,
                linhas, bench::Texto(cpu, "%.1f").c_str());
    return 0;
}
