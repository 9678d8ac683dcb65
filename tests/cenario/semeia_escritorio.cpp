/*
 * Fills the database, through the shared dm->Firebird connection, with the rows the boleto and
 * payables steps work on, and opens their screens to the administrator. Both seeds take a default
 * count that an environment variable can replace, and number their rows in a run from a fixed
 * base, so that steps and checks can find them again. The connection must be open before either is
 * called.
 */
#include "cenario/cobranca.h"
#include "cenario/pagar.h"

#include "app/registro_telas.h"
#include "app/udm.h"
#include "common/geradores.h"
#include "common/relogio.h"
#include "finance/receivables/fixture_receber.h"

#include <QDir>

namespace zx::test::cenario {
namespace {

// Bank 237's own number of the boleto under running number `n`.
QString nossoNumero(int n) {
    // Padded with zeros to 11 digits: 42 becomes 00000000042.
    return QString::number(n).rightJustified(11, QLatin1Char('0'));
}

// A seed's count, or the one the environment variable gives.
int contagem(const char* variavel, int padrao) {
    bool ok = false;
    const int n = qEnvironmentVariable(variavel).toInt(&ok);
    // Unset, not a number, zero or negative all fall back to the default, so the variable cannot
    // ask for an empty seed.
    return ok && n > 0 ? n : padrao;
}

}  // namespace

void semeiaCobranca(const QString& pasta, int boletos) {
    boletos = contagem("ZX_CENARIO_BOLETOS", boletos);
    const QString base = QDir(pasta).filePath(QStringLiteral("cobranca"));
    QDir().mkpath(base + QStringLiteral("/retornos"));
    auto& db = dm->Firebird;
    db.execute("INSERT INTO CAD_CIDADE (CADASTRO, NOME, ESTADO) VALUES (9102, 'MARINGA', 'PR')");
    db.execute("INSERT INTO CAD_PESSOA (CADASTRO, NOME, TIPO_CLIENTE, ENDERECO, NUMERO_ENDERECO, BAIRRO, CEP, CIDADE, "
               "CNPJ_CPF) VALUES (" +
               std::to_string(kClienteBoletos) +
               ", 'JOAO DO BOLETO', '2', 'RUA DAS FLORES', '45', 'CENTRO', '87.010-000', 9102, '123.456.789-09')");
    // An UPDATE, so the account kContaCobranca of company 1 must already exist.
    db.execute("UPDATE CAD_CONTA SET BANCO = 237, NUMERO_CONVENIO_BOLETO = 1234567, NUMERO_CARTEIRA_BOLETO = 9, "
               "GERA_BOLETO_BANCARIO = '2', NOME_CEDENTE_BOLETO = 'LOJA MODELO', CNPJ_CPF_BOLETO = '11.222.333/0001-81', "
               "TIPO_PESSOA_BOLETO = 'Jurídica', AGENCIA = '1234', DIGITO_AGENCIA = 5, NUMERO_CONTA = '12345', "
               "DIGITO_NUMERO_CONTA = 6, TIPO_DOCUMENTO_BOLETO = 'DUPLICATA MERCANTIL', DIRETORIO_BOLETO = '" +
               QDir(base).filePath(QStringLiteral("remessas")).toStdString() + "' WHERE EMPRESA = 1 AND CADASTRO = " +
               std::to_string(kContaCobranca));
    for (const char* tela : {"frmmov_gerar_lote_boleto_bancario", "frmmov_boleto_retorno"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
    // Printed boletos: the columns the printing window writes (account, running and own number).
    for (int n = 1; n <= boletos; ++n) {
        // Number and value both follow n: the third title is 5003, worth 103, with own number
        // 00000000003. No two share a value, so an amount alone tells which title it is.
        TituloTeste t;
        t.numero = 5000 + n;
        t.valor = 100 + n;
        t.vencimento = relogio().date().addDays(30);
        t.cliente = kClienteBoletos;
        tituloReceber(t);
        // Finds the title just made by customer and number, so 5000 + n must stay the same here
        // and in t.numero.
        db.execute("UPDATE MOV_CONTAS_RECEBER SET CONTA_BOLETO_BANCARIO = " + std::to_string(kContaCobranca) +
                   ", NUMERO_DOCUMENTO_BOLETO = " + std::to_string(n) + ", NUMERO_BOLETO_BANCARIO = '" +
                   nossoNumero(n).toStdString() + "' WHERE EMPRESA = 1 AND CLIENTE = " +
                   std::to_string(kClienteBoletos) + " AND NUMERO = " + std::to_string(5000 + n));
    }
}

void semeiaPagar(int titulos, int cheques) {
    cheques = contagem("ZX_CENARIO_CHEQUES_COFRE", cheques);
    titulos = contagem("ZX_CENARIO_TITULOS_PAGAR", titulos);
    dm->Firebird.execute("UPDATE OR INSERT INTO CAD_BANCO (CADASTRO, NOME) VALUES (1, 'BANCO DO BRASIL') MATCHING (CADASTRO)");
    // Bank 1, agency 0001 and account 123 are what passoRepasse types to find a cheque, and it
    // looks only at numbers from kPrimeiroChequeCliente up; change them together. The value grows
    // by a cent each time: the first cheque is 10.01, the fortieth 10.40, which the step reads as
    // 1040 cents.
    for (int n = 1; n <= cheques; ++n) {
        const int numero = static_cast<int>(gera_proximo_codigo(dm->Firebird, QStringLiteral("MOV_CHEQUE_RECEBIDO")));
        dm->Firebird.execute(
            "INSERT INTO MOV_CHEQUE_RECEBIDO (EMPRESA, NUMERO, BANCO, AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, CLIENTE, "
            "STATUS, VALOR, VENCIMENTO, TITULAR, CONTA) VALUES (1, " +
            std::to_string(numero) + ", 1, '0001', '123', " + std::to_string(kPrimeiroChequeCliente + n - 1) +
            ", 12, 'Pendente', " + std::to_string(10 + n / 100.0) + ", CURRENT_DATE + 5, 'MARIA', 3)");
    }
    // Duplicates entered by hand, not the purchasing clerk's invoices (whose titles are checked
    // against their invoice).
    for (int n = 1; n <= titulos; ++n) {
        // The desk step picks only rows whose DOCUMENTO is 'DP'. Both balances start equal to the
        // value because nothing is paid yet, and a balance is later checked as value less payment
        // rows. At 500 a title takes 33 payments of the largest size, 15.00, and leaves 5.00.
        dm->Firebird.execute(
            "INSERT INTO MOV_CONTAS_PAGAR (EMPRESA, DOCUMENTO, FORNECEDOR, NUMERO, SERIE, PARCELA, EMISSAO, VENCIMENTO, "
            "VALOR, SALDO, SALDO_LIQUIDO, REFERENCIA) VALUES (1, 'DP', " +
            std::to_string(kFornecedorPagar) + ", " + std::to_string(7000 + n) +
            ", '1', 1, CURRENT_DATE - 10, CURRENT_DATE, " + std::to_string(kValorTituloPagar) + ", " +
            std::to_string(kValorTituloPagar) + ", " + std::to_string(kValorTituloPagar) + ", 'COMPRA " +
            std::to_string(n) + "')");
    }
    // The desk and the window of each way passoPagar pays: cash, company cheque and customer's
    // cheque.
    for (const char* tela : {"frmmov_contas_pagar", "frmmov_contas_pagar_baixa_titulo_com_dinheiro",
                             "frmmov_contas_pagar_baixa_titulo_com_cheque_emitido",
                             "frmmov_contas_pagar_baixa_titulo_com_cheque_recebido"}) {
        direitosAdministrador(QString::fromLatin1(tela), true, true, true);
    }
}

}  // namespace zx::test::cenario
