// The boletos of one document of 100 instalments saved as PDF files by their window, run unshown
// as the print options run it: from the click on "Imprimir" until the last file is written and
// every title holds its numbers (target: 10 s). Wall and process time; the first run numbers the
// titles, the later ones reprint them.
#include "app/registro_telas.h"
#include "app/regras_nfe.h"
#include "common/uglobal.h"
#include "ambiente_receber.h"
#include "finance/receivables/fixture_receber.h"
#include "medidas.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

using bench::AmbienteReceber;

int main(int argc, char** argv) {
    // Set before the QApplication below is built, because Qt picks its platform plugin in that
    // constructor; set later, it would have no effect and the run would need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    AmbienteReceber a;
    a.prepara();
    QTemporaryDir pasta;
    diretorio_temp = pasta.path();
    // The account that conta_selecionada names further down, so company 1 and account 2 must agree
    // in both places.
    a.executa("UPDATE CAD_CONTA SET BANCO = 237, GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA', "
              "CNPJ_CPF_BOLETO = '11.222.333/0001-81', AGENCIA = '1234', DIGITO_AGENCIA = 3, NUMERO_CONTA = '99887', "
              "DIGITO_NUMERO_CONTA = 0, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 9 "
              "WHERE EMPRESA = 1 AND CADASTRO = 2");
    {
        db::Transaction tx(a.banco());
        // P is bound once per row and feeds both the instalment number and the due date: 1 falls
        // due on 2024-07-20, 100 on 2032-10-20.
        db::Statement st(a.banco(),
                         "INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, "
                         "SERIE, PARCELA, EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA) "
                         "VALUES (1, 'NF', 'NF', 12, 1, 1, '1', :P, '2024-06-20', DATEADD(:P MONTH TO DATE '2024-06-20'), "
                         "150.25, 150.25, 150.25, 'BENCH', '1', '1')",
                         &tx);
        for (int p = 1; p <= 100; ++p) {
            st.param("P") = p;
            st.execute();
        }
        // Committed, and the block closed, before any window is opened, so the titles are already
        // stored when the first click looks for them.
        tx.commit();
    }
    // These globals name the document just inserted (kind, customer 12, number 1, series 1) and
    // must stay in step with the INSERT's values.
    documento_referencia = tipo_documento = QStringLiteral("NF");
    cliente_selecionado = 12;
    numero_documento = 1;
    serie_documento = QStringLiteral("1");
    conta_selecionada = 2;
    std::vector<double> parede, cpu;
    int arquivos = 0;
    for (int run = 0; run < 5; ++run) {
        contador_linhas_impressao = 4;
        // A new window for each run, built before the clocks are read, so its construction is not
        // in the figures.
        auto j = criaTela(QStringLiteral("frmmov_contas_receber_impressao_boleto_bancario"));
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        // click() returns only after the directly connected slots have run, which lets the clocks
        // be read right after it.
        j->findChild<QPushButton*>(QStringLiteral("btnimprimir"))->click();
        parede.push_back(bench::Parede() - p);
        cpu.push_back(bench::CpuProcesso() - c);
        // The folder is not emptied between runs, so a final count of 100 also demands that the
        // reprints reuse the first run's file names.
        arquivos = static_cast<int>(QDir(pasta.path()).entryList({QStringLiteral("Boleto_*.pdf")}, QDir::Files).size());
    }
    // DISTINCT makes two titles sharing one number fall short of 100. The count covers the whole
    // table, so no other title may carry a boleto number.
    const QString numerados = a.linhas(QStringLiteral("SELECT COUNT(DISTINCT NUMERO_DOCUMENTO_BOLETO) FROM MOV_CONTAS_RECEBER "
                                                      "WHERE NUMERO_BOLETO_BANCARIO IS NOT NULL"))
                                  .value(0);
    // Called ahead of the check so that the failing return passes through it as well.
    a.encerra();
    if (arquivos != 100 || numerados != QStringLiteral("100")) {
        std::fprintf(stderr, "wrong result: %d files, %s titles numbered\n", arquivos, numerados.toUtf8().constData());
        return 1;
    }
    std::printf("100 boletos of one document saved as PDF, wall (s): %s\n", bench::Texto(parede, "%.2f").c_str());
    std::printf("100 boletos of one document saved as PDF, process (s): %s\n", bench::Texto(cpu, "%.2f").c_str());
    return 0;
}
