/*
 * Computes the check digit, barcode free field and printed boxes of a Santander boleto here, and
 * leaves the bank files to routines shared with bank 291. For a remittance, b353_leiaute starts
 * from the 291 layout and replaces the parts where Santander differs, and remessa291 writes the
 * file from the result. For a return, b353_retorno hands the occurrence table and its numbers to
 * retorno291, which fills the collection. The class adds no data members; its constants and tables
 * are shared by all its objects.
 */
#include "finance/boletos/banks/gbCob353.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/gbCob291.h"
#include "finance/boletos/banks/registro_cnab.h"
#include "finance/boletos/banks/retorno_291_320_353.h"

namespace zx {

namespace {

const QString b353_codigo = QStringLiteral("353");
const QString b353_nome = QStringLiteral("Banco Santander");

// Right-aligns the text and fills it with zeros on the left: at width 7, "1234" becomes "0001234".
QString b353_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// Agency 9(3) and its digit, account 9(7) and its digit, payee code X(8): header 27-46 and
// detail 18-37.
void b353_conta(cnab::Registro& r, const TgbTitulo& t) {
    const TgbContaBancaria& conta = t.Cedente.ContaBancaria;
    // The widths 3 + 1 + 7 + 1 + 8 give the 20 columns that both records set aside, so widening
    // one field shifts all that follow it. Agency and account are one digit narrower here than in
    // the free field and the printed box, which take 4 and 8.
    r.num(conta.CodigoAgencia, 3)
        .num(conta.DigitoAgencia, 1)
        .num(conta.NumeroConta, 7)
        .txt(conta.DigitoConta, 1)
        .txt(t.Cedente.CodigoCedente, 8);
}

// These codes hold for the outgoing file alone: "06" here changes a due date, while 6 in
// b353_ocorrencias is a payment. The two tables must not be merged.
constexpr remessa291::CodigoOcorrencia b353_ocorrencias_remessa[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaAlterarNumeroControle, "07"},
    {toRemessaProtestar, "09"},
};

// Santander has no code for other kinds: a title of another kind is refused.
constexpr remessa291::CodigoEspecie b353_especies[] = {
    {edDuplicataMercantil, "01"}, {edNotaPromissoria, "02"},
    {edApoliceSeguro, "03"},      {edRecibo, "05"},
    {edDuplicataServico, "06"},
};

remessa291::Leiaute b353_leiaute() {
    // This is a separate object, so the assignments below leave bank 291 untouched. A field not
    // assigned here keeps its 291 value, and a change to leiaute_291 therefore reaches Santander
    // too.
    remessa291::Leiaute l = remessa291::leiaute_291();
    l.codigo_banco = b353_codigo;
    l.nome_banco = b353_nome;
    l.nome_no_arquivo = QLatin1StringView("SANTANDER");
    l.conta_cabecalho = b353_conta;
    l.fim_cabecalho = [](cnab::Registro& r, const TgbCobranca& cob) {
        // These 294 columns end with the file number in three digits: file 12 goes out as "012".
        r.zeros(16).brancos(275).num(cob.NumeroArquivo, 3);
    };
    l.conta_detalhe = b353_conta;
    // The own number filled with zeros on the right, then fields the bank fills itself.
    l.nosso_numero_detalhe = [](cnab::Registro& r, const TgbTitulo& t) {
        // The pieces add up to 8 + 6 + 1 + 20 + 4 + 6 = 45 columns, and a change to one must be
        // made up in another. Zeros go after the number, the opposite of b353_num.
        r.campo(cnab::nosso_numero_remessa(t, 8, true), 8, true, QLatin1Char('0'))
            .zeros(6)
            .brancos(1)
            .zeros(20)
            .brancos(4)
            .zeros(6);
    };
    l.fim_detalhe = QLatin1StringView("00 ");
    l.ocorrencias = b353_ocorrencias_remessa;
    l.especies = b353_especies;
    // Null means there is no fallback kind, which is what makes b353_especies the full list of
    // accepted kinds.
    l.especie_outros = nullptr;
    l.trailer_com_totais = true;
    return l;
}

// What Santander's return texts say, each with the kind it is.
constexpr cnab::Ocorrencia b353_ocorrencias[] = {
    // an instruction for a title the bank does not hold
    {1, toRetornoComandoRecusado, "01-TÍTULO NÃO EXISTE"},
    {2, toRetornoRegistroConfirmado, "02-ENTRADA TÍT. CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA TÍT. REJEITADA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO"},
    {7, toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA"},
    {8, toRetornoLiquidadoSaldoRestante, "08-LIQUIDAÇÃO POR SALDO"},
    {9, toRetornoBaixado, "09-BAIXA AUTOMÁTICA"},
    {10, toRetornoBaixado, "10-TÍT. BAIX. CONF. INSTRUÇÃO"},
    {11, toRetornoTituloEmSer, "11-EM SER"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-PRORROGAÇÃO DE VENCIMENTO"},
    {15, toRetornoProtestado, "15-CONFIRMAÇÃO DE PROTESTO"},
    // an instruction for a title already closed
    {16, toRetornoComandoRecusado, "16-TÍT. JÁ BAIXADO/LIQUIDADO"},
    {17, toRetornoLiquidadoEmCartorio, "17-LIQUIDADO EM CARTÓRIO"},
};

// Santander sends no rejection reason the library reads.
retorno291::Banco b353_retorno() {
    // The values are matched by position, so two swapped integers would still compile. The table
    // at the end also serves VerificaOcorrenciaOriginal and TabelaOcorrencias, so a code added to
    // it reaches all three uses.
    return {b353_codigo, b353_nome, 392, 394, 63, 176, b353_ocorrencias};
}

}  // namespace

// The compiler does not check these strings against the methods, so a renamed method needs its
// string changed too.
QStringList TgbBanco353::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("GerarRemessaCNAB400"),
            QStringLiteral("LerRetorno"),
            QStringLiteral("LerRetornoCNAB400"),
            QStringLiteral("VerificaOcorrenciaOriginal")};
}

void TgbBanco353::GetNomeBanco(QString& nome) {
    nome = b353_nome;
}

void TgbBanco353::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    // The digit covers the own number alone, as seven digits; bank 389, by contrast, puts the
    // agency in front.
    digito = Modulo11(b353_num(titulo.NossoNumero, 7), 9);
}

void TgbBanco353::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // The widths 4 + 8 + 7 + 1 + 5 fill the 25 positions a boleto barcode reserves for the free
    // field.
    campo_livre = digitos_boleto(titulo, titulo.Cedente.ContaBancaria.CodigoAgencia, 4, "Agência") +
                  digitos_boleto(titulo, titulo.Cedente.ContaBancaria.NumeroConta, 8, "Conta") +
                  digitos_boleto(titulo, titulo.NossoNumero, 7, "Nosso número") + Formatar(titulo.CalculaDigitoNossoNumero(), 1) +
                  QStringLiteral("00000");
}

void TgbBanco353::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    // Agency 12, account 3456 and digit 7 print as "0012/00003456-7".
    agencia_codigo_cedente = b353_num(titulo.Cedente.ContaBancaria.CodigoAgencia, 4) +
                             QLatin1Char('/') +
                             b353_num(titulo.Cedente.ContaBancaria.NumeroConta, 8) +
                             QLatin1Char('-') + titulo.Cedente.ContaBancaria.DigitoConta;
    nosso_numero =
        b353_num(titulo.NossoNumero, 7) + QLatin1Char('-') + titulo.CalculaDigitoNossoNumero();
    carteira = Formatar(titulo.Carteira, 3);
    // Emptied so that no earlier text stays in the caller's string.
    especie_documento.clear();
}

bool TgbBanco353::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    // Another layout is answered with false and leaves remessa as the caller passed it. A direct
    // call to GerarRemessaCNAB400 skips this test.
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco353::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // Built on the first call and then reused by every object of the class; waiting until then
    // lets the file-level strings it copies be constructed first.
    static const remessa291::Leiaute leiaute = b353_leiaute();
    return remessa291::gera_remessa_400(cobranca, remessa, leiaute);
}

bool TgbBanco353::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return retorno291::ler_retorno(cobranca, retorno, b353_retorno());
}

bool TgbBanco353::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    return retorno291::ler_retorno_400(cobranca, retorno, b353_retorno());
}

QString TgbBanco353::VerificaOcorrenciaOriginal(const QString& codigo) const {
    return cnab::texto_ocorrencia(b353_ocorrencias, codigo);
}

std::vector<OcorrenciaBanco> TgbBanco353::TabelaOcorrencias() const {
    // The codes are listed under CNAB 400, the layout whose return they are read from.
    return cnab::tabela_ocorrencias(laCNAB400, b353_ocorrencias);
}

void registra_banco_353() {
    registra_classe_banco(QStringLiteral("TgbBanco353"),
                          [] { return std::make_unique<TgbBanco353>(); });
}

}  // namespace zx
