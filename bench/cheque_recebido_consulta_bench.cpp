// The cheque lookups over 1,000,000 cheques of the company each: the customer-cheque lookup
// opened as the settlement windows open it (all cheques, then only the "Pendente" ones) and the
// own-cheque lookup (all cheques, then only the cleared ones), until the first page of the 19
// newest cheques is shown (target: 50 ms). The window and database are the tests' (current-schema
// template, company 1). Wall and process time of the opening, median of 7 runs after one that
// prepares the statements.
#include "ambiente_janela.h"
#include "app/registro_telas.h"
#include "common/geradores.h"
#include "common/uglobal.h"
#include "finance/payables/telas_pagar.h"
#include "finance/receivables/telas_receber.h"
#include "medidas.h"
#include "platform/db/connection.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

using namespace zx;

namespace {

constexpr int kCheques = 1'000'000;

// Every fourth cheque (numbers 4, 8, ...) is of the filter's status; the generator stands at the
// last one.
void preenche(bench::AmbienteJanela& amb, const char* tabela, const std::string& insercao) {
    amb.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kCheques) +
                ") DO BEGIN " + insercao + "; I = I + 1; END END");
    const QString gerador = nome_gerador_tabela(amb.banco(), QString::fromLatin1(tabela));
    gera_proximo_codigo(amb.banco(), QString::fromLatin1(tabela));  // created when missing
    amb.executa("SET GENERATOR " + gerador.toStdString() + " TO " + std::to_string(kCheques));
}

// The first page of lookup `tela` under each filter word; false when a page was not the 19
// newest cheques (of the filter) with the newest chosen.
bool mede(const QString& tela, const char* nome, std::initializer_list<const char*> filtros) {
    bool certo = true;
    for (const char* filtro : filtros) {
        std::vector<double> parede, cpu;
        for (int run = 0; run < 8; ++run) {
            filtro_relatorio = QString::fromUtf8(filtro);
            texto_retorno.clear();
            codigo_retorno = 0;
            auto j = criaTela(tela);
            const double p = bench::Parede();
            const double c = bench::CpuProcesso();
            j->show();
            QApplication::processEvents();
            if (run > 0) {
                parede.push_back((bench::Parede() - p) * 1000);
                cpu.push_back((bench::CpuProcesso() - c) * 1000);
            }
            auto* grade = j->findChild<QTableView*>(QStringLiteral("dbconsulta"));
            const int n = grade->model()->rowCount();
            const int ultimo = grade->model()->index(n - 1, 3).data().toString().remove(QLatin1Char('.')).toInt();
            const int esperado = 1000 + (*filtro ? kCheques - kCheques % 4 : kCheques);
            certo = certo && n == 19 && grade->currentIndex().row() == n - 1 && ultimo == esperado;
            j->reject();
        }
        std::printf("%s lookup first page over %d cheques, filter \"%s\", wall (ms): %s\n", nome, kCheques, filtro,
                    bench::Texto(parede, "%.2f").c_str());
        std::printf("%s lookup first page over %d cheques, filter \"%s\", process (ms): %s\n", nome, kCheques, filtro,
                    bench::Texto(cpu, "%.2f").c_str());
    }
    filtro_relatorio.clear();
    return certo;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    // Registered in bulk: the statement postings of a registration are not what is measured.
    amb.executa("UPDATE CAD_EMPRESA SET CONTROLA_FLUXO_CAIXA = '1' WHERE CADASTRO = 1");
    amb.executa("INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL')");
    amb.executa("INSERT INTO CAD_CONTA (EMPRESA, CADASTRO, DESCRICAO, TIPO_CONTA, AGENCIA, NUMERO_CONTA, SALDO) "
                "VALUES (1, 2, 'BANCO', 'Conta Corrente', '1234-5', '99887-0', 0)");
    amb.executa("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_FORNECEDOR) VALUES (30, 'FORNECEDOR UM', '2')");
    preenche(amb, "MOV_CHEQUE_RECEBIDO",
             "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, "
             "EMISSAO, VENCIMENTO, VALOR, CLIENTE, NOME_CLIENTE, TITULAR, REFERENCIA, STATUS, CONTA) VALUES (1, :I, 1, "
             "'0001', 'C' || MOD(:I, 5000), 1000 + :I, DATE '2024-01-01', DATEADD(MOD(:I, 700) DAY TO DATE "
             "'2024-01-01'), 100 + MOD(:I, 900), MOD(:I, 3000) + 1, 'CLIENTE ' || MOD(:I, 3000), 'TITULAR ' || "
             "MOD(:I, 2500), 'VENDA', CASE MOD(:I, 4) WHEN 0 THEN 'Pendente' WHEN 1 THEN 'Depósito Liberado' WHEN 2 "
             "THEN 'Repassado' ELSE 'Devolvido' END, 1)");
    preenche(amb, "MOV_CHEQUE_EMITIDO",
             "INSERT INTO MOV_CHEQUE_EMITIDO (EMPRESA, NUMERO, CONTA, NUMERO_CHEQUE, EMISSAO, VENCIMENTO, VALOR, "
             "FORNECEDOR, DESTINATARIO, REFERENCIA, STATUS, DATA_BAIXA) VALUES (1, :I, 2, 1000 + :I, DATE "
             "'2024-01-01', DATEADD(MOD(:I, 700) DAY TO DATE '2024-01-01'), 100 + MOD(:I, 900), 30, "
             "'DESTINATARIO ' || MOD(:I, 2500), 'PAGTO', IIF(MOD(:I, 4) = 0, 'Baixado', 'Pendente'), "
             "IIF(MOD(:I, 4) = 0, DATE '2024-02-01', NULL))");
    registra_telas_receber();
    registra_telas_pagar();

    bool certo = mede(QStringLiteral("frmcons_cheque_recebido"), "Customer-cheque", {"", "PENDENTE"});
    certo = mede(QStringLiteral("frmcons_cheque_emitido"), "Own-cheque", {"", "BAIXADO"}) && certo;
    amb.encerra();
    if (!certo) {
        std::fprintf(stderr, "a first page was not the 19 newest cheques with the newest chosen\n");
        return 1;
    }
    return 0;
}
