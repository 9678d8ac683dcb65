// The bank return window on 1,000,000 receivable titles, 10,000 of them boletos of one bank 237
// account: a return file of 10,000 records (5,000 liquidations, 5,000 entries confirmed) read
// and matched (target 2 s), its 5,000 titles settled with "Baixar" (target 5 s), and the same
// file read again, listing nothing and writing nothing (target 1 s). The window and database are
// the tests' (current-schema template, company 1), the progress window's closing pause set to 0;
// wall and process time of each step.
#include "ambiente_receber.h"
#include "app/registro_telas.h"
#include "common/ubarra_progresso.h"
#include "common/uglobal.h"
#include "finance/banking/telas_banco.h"
#include "finance/banking/umov_boleto_retorno.h"
#include "medidas.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <string>

using namespace zx;

namespace {

constexpr int kTitulosBench = 1000000;
constexpr int kBoletosBench = 10000;

QString campoBench(QString linha, int ini, const QString& texto) {
    linha.replace(ini - 1, texto.size(), texto);
    return linha;
}

// Boletos 1 to 10,000: the odd ones paid 100.00 with the bank keeping a fee of 1.50, the even
// ones confirmed.
void arquivoRetornoBench(const QString& caminho) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    QString h(400, QLatin1Char(' '));
    h = campoBench(h, 1, QStringLiteral("02RETORNO01COBRANCA"));
    h = campoBench(h, 77, QStringLiteral("237"));
    f.write(h.toLatin1() + "\r\n");
    for (int b = 1; b <= kBoletosBench; ++b) {
        const bool pago = b % 2;
        QString d(400, QLatin1Char(' '));
        d = campoBench(d, 1, QStringLiteral("1"));
        d = campoBench(d, 25, QStringLiteral("012345012345"));
        d = campoBench(d, 37, QStringLiteral("6"));
        d = campoBench(d, 76, QString::number(b).rightJustified(6, QLatin1Char('0')));
        d = campoBench(d, 109, pago ? QStringLiteral("06100325") : QStringLiteral("02000000"));
        // the collection fee at 176-188, other charges at 189-201, then the amounts up to 279
        for (int ini : {176, 189, 228, 241, 254, 267}) {
            d = campoBench(d, ini, QString(13, QLatin1Char('0')));
        }
        if (pago) {
            d = campoBench(d, 176, QStringLiteral("0000000000150"));
            d = campoBench(d, 254, QStringLiteral("0000000010000"));
        }
        f.write(d.toLatin1() + "\r\n");
    }
    QString t(400, QLatin1Char(' '));
    t = campoBench(t, 1, QStringLiteral("9201237"));
    f.write(t.toLatin1() + "\r\n");
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::Reproduz(argc, argv);
    test::messages();  // the reports are answered by the script, never by a user
    pausa_final_barra_progresso = 0;
    bench::AmbienteReceber a;
    a.prepara();
    registra_telas_banco();
    a.executa("UPDATE CAD_CONTA SET BANCO = 237, AGENCIA = '1234', DIGITO_AGENCIA = 5, NUMERO_CONTA = '12345', "
              "DIGITO_NUMERO_CONTA = 6 WHERE EMPRESA = 1 AND CADASTRO = 2");
    a.executa("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= " + std::to_string(kTitulosBench) +
              R"sql() DO
  BEGIN
    INSERT INTO MOV_CONTAS_RECEBER (EMPRESA, CAIXA, DOCUMENTO, CLIENTE, NUMERO, NUMERO_DOCUMENTO, SERIE, PARCELA,
      EMISSAO, VENCIMENTO, VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA, ENTRADA, A_VISTA, CONTA_BOLETO_BANCARIO,
      NUMERO_DOCUMENTO_BOLETO)
    VALUES (1, 'NF', 'NF', 12, :I, :I, '1', 1, DATE '2025-02-01', DATE '2025-03-10', 100, 100, 100, 'NOTA', '1',
      '1', IIF(:I <= )sql" + std::to_string(kBoletosBench) +
              R"sql(, 2, 3), IIF(:I <= )sql" + std::to_string(kBoletosBench) + R"sql(, :I, MOD(:I, 50000)));
    I = I + 1;
  END
END)sql");
    // The update makes the index the matching reads by; a database without it is told and given one,
    // so the figures are of the window and not of a missing index.
    const QString indice = a.linhas(QStringLiteral(
        "SELECT COUNT(*) FROM RDB$INDICES I WHERE I.RDB$RELATION_NAME = 'MOV_CONTAS_RECEBER' AND "
        "(SELECT LIST(TRIM(S.RDB$FIELD_NAME), ',') FROM (SELECT RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S2 WHERE "
        "S2.RDB$INDEX_NAME = I.RDB$INDEX_NAME ORDER BY S2.RDB$FIELD_POSITION) S) "
        "STARTING WITH 'EMPRESA,CONTA_BOLETO_BANCARIO,NUMERO_DOCUMENTO_BOLETO'")).value(0);
    if (indice == QStringLiteral("0")) {
        std::printf("no index on MOV_CONTAS_RECEBER (EMPRESA, CONTA_BOLETO_BANCARIO, NUMERO_DOCUMENTO_BOLETO): made here\n");
        a.executa("CREATE INDEX BENCH_RECEBER_BOLETO ON MOV_CONTAS_RECEBER (EMPRESA, CONTA_BOLETO_BANCARIO, "
                  "NUMERO_DOCUMENTO_BOLETO)");
    }
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("retorno.ret"));
    arquivoRetornoBench(arquivo);

    auto tela = criaTela(QStringLiteral("frmmov_boleto_retorno"));
    auto* j = static_cast<bancario::Tfrmmov_boleto_retorno*>(tela.get());
    j->show();
    const auto importa = [&] {
        j->findChild<QLineEdit*>(QStringLiteral("edtarquivo"))->setText(arquivo);
        j->btnabrirClick();
    };
    const auto mede = [](auto&& passo, double& parede, double& cpu) {
        const double p = bench::Parede(), c = bench::CpuProcesso();
        passo();
        parede = (bench::Parede() - p) * 1000;
        cpu = (bench::CpuProcesso() - c) * 1000;
    };
    double p1, c1, p2, c2, p3, c3;
    mede(importa, p1, c1);
    const size_t listados = j->listados().size();
    test::messages().answers = {true};
    mede([&] { j->btnbaixarClick(); }, p2, c2);
    mede(importa, p3, c3);
    const size_t de_novo = j->listados().size();
    const QStringList baixas =
        a.linhas(QStringLiteral("SELECT COUNT(*), SUM(VALOR_PAGO) FROM MOV_IT_CONTAS_RECEBER")).value(0).split(QLatin1Char('|'));
    a.encerra();
    // each row pays the 100.00 plus the fee the bank kept
    if (listados != kBoletosBench / 2 || de_novo != 0 || baixas.value(0) != QString::number(kBoletosBench / 2) ||
        baixas.value(1).toDouble() != kBoletosBench / 2 * 101.5) {
        std::fprintf(stderr, "wrong result: %zu listed, %zu listed again, %s settlement rows paying %s\n", listados,
                     de_novo, baixas.value(0).toUtf8().constData(), baixas.value(1).toUtf8().constData());
        return 1;
    }
    std::printf("return of 10,000 records read and matched, wall %.1f ms, process %.1f ms (target 2000)\n", p1, c1);
    std::printf("5,000 titles settled, wall %.1f ms, process %.1f ms (target 5000)\n", p2, c2);
    std::printf("the same return read again, wall %.1f ms, process %.1f ms (target 1000)\n", p3, c3);
    return 0;
}
