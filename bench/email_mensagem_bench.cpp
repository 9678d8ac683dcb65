// The message lookup over 200,000 stored messages: from opening the window until its grid shows
// the first 30 rows, newest last (target: 50 ms); the newest-first reading walks the descending
// (EMPRESA, NUMERO) index the update creates. The window and database are the tests'
// (current-schema template, company 1, its administrator). Wall and process time, median of 7
// runs after a warm-up.
#include "app/registro_telas.h"
#include "common/uglobal.h"
#include "medidas.h"
#include "printing/telas_impressao.h"
#include "ambiente_janela.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QTableView>

#include <cstdio>

using namespace zx;

namespace {

// Opens the lookup 8 times; false when it does not show its first packet.
bool mede(const char* rotulo) {
    std::vector<double> parede, cpu;
    for (int run = 0; run < 8; ++run) {
        texto_retorno = QStringLiteral("150000");
        codigo_retorno = 0;
        const double p = bench::Parede();
        const double c = bench::CpuProcesso();
        auto j = criaTela(QStringLiteral("frmcons_email_mensagem"));
        j->show();
        QApplication::processEvents();
        const int linhas = j->findChild<QTableView*>(QStringLiteral("dbconsulta"))->model()->rowCount();
        if (run > 0) {
            parede.push_back((bench::Parede() - p) * 1000);
            cpu.push_back((bench::CpuProcesso() - c) * 1000);
        }
        if (linhas != 30) {
            std::fprintf(stderr, "the lookup shows %d rows (expected its first packet of 30)\n", linhas);
            return false;
        }
    }
    std::printf("message lookup over 200,000 messages, %s, first 30 rows, wall (ms): %s\n", rotulo,
                bench::Texto(parede, "%.1f").c_str());
    std::printf("message lookup over 200,000 messages, %s, first 30 rows, process (ms): %s\n", rotulo,
                bench::Texto(cpu, "%.1f").c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    bench::AmbienteJanela amb;
    amb.prepara();
    printing::registra_telas_impressao();
    amb.executa("INSERT INTO CAD_EMAIL_CONFIGURACAO_CONTA (CADASTRO, NOME, CONTA, SERVIDOR_SAIDA, PORTA_SAIDA, "
                "USA_AUTENTICACAO, USA_PROXY, INATIVO) VALUES (3, 'Loja', 'loja@teste.local', '127.0.0.1', 25, '1', '1', '1')");
    amb.executa(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200000) DO BEGIN "
        "INSERT INTO MOV_EMAIL (EMPRESA, NUMERO, CONTA, DATA, ASSUNTO, CORPO, REGISTRO_EXCLUIDO, TIPO_ENVIO_EMAIL) "
        "VALUES (1, :I, 3, DATEADD(:I / 100 DAY TO TIMESTAMP '2020-01-01 08:00'), 'NF-e ' || :I || ' da Loja', "
        "'Segue a nota fiscal eletrônica.', '1', 'Normal'); I = I + 1; END END");
    const bool ok = mede("200,000 messages");
    amb.encerra();
    return ok ? 0 : 1;
}
