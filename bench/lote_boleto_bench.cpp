// The boleto batch of one account (targets: the list 500 ms, "Gerar" 3 s): 10,000 pending
// titles printed on account 2 (bank 001, CNAB 240) among the company's 1,000,000 receivable
// titles spread over 200 customers. Each run lists the pending titles (F7) and then presses
// "Gerar", which fills the 10,000 boleto titles, writes the remittance file, stamps the titles and
// commits; between runs the batch is taken back by statement and the files removed. The window
// and database are the tests' (current-schema template, company 1, its administrator). Wall and
// process time, median of the runs after the first.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/relogio.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "medidas.h"
#include "support/janela_teste.h"
#include "support/scripted_messages.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace zx;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    registra_telas_banco();
    relogio = [] { return QDateTime(QDate(2024, 6, 20), QTime(10, 0)); };
    QTemporaryDir pasta;
    diretorio_servidor = pasta.filePath(QStringLiteral("servidor"));
    const QString destino = pasta.filePath(QStringLiteral("remessas"));
    amb.executa("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9101, 'MARINGA', 'PR')");
    for (int c = 7; c <= 207; ++c) {
        amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, "
                    "CIDADE, CNPJ_CPF) VALUES (" +
                    std::to_string(c) +
                    ", 'CLIENTE', '2', 'RUA DAS FLORES', '45', 'CENTRO', '87010-000', 9101, '123.456.789-09')");
    }
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, SALDO, BANCO, GERA_BOLETO_BANCARIO, "
                "NOME_CEDENTE_BOLETO, CNPJ_CPF_BOLETO, TIPO_PESSOA_BOLETO, AGENCIA, DIGITO_AGENCIA, NUMERO_CONTA, "
                "DIGITO_NUMERO_CONTA, NUMERO_CONVENIO_BOLETO, NUMERO_CARTEIRA_BOLETO, TIPO_DOCUMENTO_BOLETO, "
                "DIRETORIO_BOLETO) VALUES (1, 2, 'BANCO', 'Conta Corrente', 0, 1, '2', 'LOJA MODELO', "
                "'11.222.333/0001-81', 'Jurídica', '1234', 5, '12345', 6, 1234567, 17, 'DUPLICATA MERCANTIL', '" +
                destino.toStdString() + "')");
    // Every 100th title of the first 1,000,000 is a boleto of account 2 not yet sent.
    amb.executa(R"sql(EXECUTE BLOCK AS
DECLARE I INTEGER = 0;
DECLARE B INTEGER;
BEGIN
  WHILE (I < 1000000) DO
  BEGIN
    B = IIF(MOD(I, 100) = 0, 1 + I / 100, NULL);
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA, CONTA_BOLETO_BANCARIO,
      NUMERO_DOCUMENTO_BOLETO, NUMERO_BOLETO_BANCARIO)
    VALUES (1, 'NF', 'NF', 7 + MOD(:I / 10, 200), 1 + :I / 10, 1 + :I / 10, '1', 1 + MOD(:I, 10),
      DATE '2024-06-01', DATE '2024-07-01' + MOD(:I, 300), 100, 100, 100, 'NOTA', '1', '1',
      IIF(:B IS NULL, NULL, 2), :B, :B);
    I = I + 1;
  END
END)sql");
    pausa_final_barra_progresso = 0;
    zx::test::TelaSubstituta conta(QStringLiteral("frmcons_conta"), 2);
    auto j = criaTela(QStringLiteral("frmmov_gerar_lote_boleto_bancario"));
    j->show();
    QApplication::processEvents();
    zx::test::Driver d(j.get());
    auto* grade = j->findChild<QTableView*>(QStringLiteral("dbcontas_receber"));
    std::vector<double> lista, lista_cpu, gera, gera_cpu;
    int linhas = 0;
    bool estampou = true;
    for (int run = 0; run < 4; ++run) {
        double p = bench::Parede();
        double c = bench::CpuProcesso();
        d.tecla(Qt::Key_F7);
        linhas = grade->model()->rowCount();
        const double pl = (bench::Parede() - p) * 1000, cl = (bench::CpuProcesso() - c) * 1000;
        zx::test::messages().answers = {true};
        p = bench::Parede();
        c = bench::CpuProcesso();
        d.clica(QStringLiteral("btngerar"));
        const double pg = (bench::Parede() - p) * 1000, cg = (bench::CpuProcesso() - c) * 1000;
        estampou = estampou && grade->model()->rowCount() == 0 && QDir(destino).entryList(QDir::Files).size() == 1;
        // The first run warms the statement cache and the engine's pages.
        if (run > 0) {
            lista.push_back(pl);
            lista_cpu.push_back(cl);
            gera.push_back(pg);
            gera_cpu.push_back(cg);
        }
        amb.executa("UPDATE MOV_CONTAS_RECEBER SET NUMERO_LOTE_BOLETO_BANCARIO = NULL, BOLETO_DATA_LOTE = NULL "
                    "WHERE EMPRESA = 1 AND CONTA_BOLETO_BANCARIO = 2");
        QDir(destino).removeRecursively();
        QDir(diretorio_servidor).removeRecursively();
    }
    j.reset();
    amb.encerra();
    if (linhas != 10000 || !estampou) {
        std::fprintf(stderr, "wrong batch: %d rows listed, stamped and written: %d\n", linhas, estampou ? 1 : 0);
        return 1;
    }
    std::printf("boleto batch list, 10,000 pending of 1,000,000, wall (ms): %s\n", bench::Texto(lista, "%.1f").c_str());
    std::printf("boleto batch list, 10,000 pending of 1,000,000, process (ms): %s\n",
                bench::Texto(lista_cpu, "%.1f").c_str());
    std::printf("boleto batch generation, 10,000 titles, wall (ms): %s\n", bench::Texto(gera, "%.1f").c_str());
    std::printf("boleto batch generation, 10,000 titles, process (ms): %s\n", bench::Texto(gera_cpu, "%.1f").c_str());
    return 0;
}
