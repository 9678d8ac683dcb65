/*
 * Fills in what is particular to bank 320 and hands the file work to shared code. For the
 * remittance it copies bank 291's layout, replaces the stretches that differ and passes the result
 * to gera_remessa_400; for the return it describes the bank's columns and texts in one
 * retorno291::Banco that both reading methods use. The occurrence and reason tables serve the
 * reader as well as the public lookups, so a changed row shows in both. The boleto methods stand
 * apart from the files and work only on the title they are given.
 */
#include "finance/boletos/banks/gbCob320.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/gbCob291.h"
#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/banks/registro_cnab.h"
#include "finance/boletos/banks/retorno_291_320_353.h"

namespace zx {

namespace {

const QString b320_codigo = QStringLiteral("320");
const QString b320_nome = QStringLiteral("BICBANCO");

QString b320_num(const QString& texto, int largura) {
    return Formatar(texto, largura, false, QLatin1Char('0'));
}

// The codes belong to this bank and can't be carried over from another: waiving interest is 11
// here and 47 at bank 341. Cancelling a protest instruction has no row, so such a title is
// refused.
constexpr remessa291::CodigoOcorrencia b320_ocorrencias_remessa[] = {
    {toRemessaRegistrar, "01"},          {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},  {toRemessaProtestar, "09"},
    {toRemessaDispensarJuros, "11"},
};

// edOutros has its own row with the same 99 that especie_outros gives to kinds outside the table,
// so no title is refused for its kind.
constexpr remessa291::CodigoEspecie b320_especies[] = {
    {edDuplicataMercantil, "01"}, {edNotaPromissoria, "02"},  {edRecibo, "05"},
    {edLetraCambio, "10"},        {edDuplicataServico, "11"}, {edOutros, "99"},
};

// BCN's layout with BIC's payee code in place of the account, the own number filled with zeros
// at 63-70, and "009" closing the detail.
remessa291::Leiaute b320_leiaute() {
    // A copy by value, so the changes below don't reach the layout other banks start from. What
    // isn't reassigned here, trailer_com_totais among it, stays as bank 291 has it.
    remessa291::Leiaute l = remessa291::leiaute_291();
    l.codigo_banco = b320_codigo;
    l.nome_banco = b320_nome;
    l.nome_no_arquivo = QLatin1StringView("BIC BANCO");
    // Ten columns of code and ten blanks fill the twenty of 27-46 exactly; another total would
    // shift the rest of the header.
    l.conta_cabecalho = [](cnab::Registro& r, const TgbTitulo& primeiro) {
        r.dir(primeiro.Cedente.CodigoCedente, 10).brancos(10);
    };
    // 8 + 7 + 279 = 294 columns, the whole of 101-394, which leaves the last six of the line for
    // the sequence number.
    l.fim_cabecalho = [](cnab::Registro& r, const TgbCobranca&) {
        r.fixo(QLatin1StringView("01600BPI")).zeros(7).brancos(279);
    };
    l.conta_detalhe = [](cnab::Registro& r, const TgbTitulo& t) {
        r.dir(t.Cedente.CodigoCedente, 10).brancos(10);
    };
    // 8 + 37 = 45 columns, the whole of 63-107.
    l.nosso_numero_detalhe = [](cnab::Registro& r, const TgbTitulo& t) {
        r.campo(cnab::nosso_numero_remessa(t, 8, true), 8, true, QLatin1Char('0')).brancos(37);
    };
    l.fim_detalhe = QLatin1StringView("009");
    l.ocorrencias = b320_ocorrencias_remessa;
    l.especies = b320_especies;
    l.especie_outros = "99";
    return l;
}

// What BIC's return texts say, each with the kind it is.
constexpr cnab::Ocorrencia b320_ocorrencias[] = {
    {2, toRetornoRegistroConfirmado, "02-ENTRADA CONFIRMADA"},
    {3, toRetornoRegistroRecusado, "03-ENTRADA REJEITADA"},
    // a move between the bank's portfolios: the title stays open
    {4, toRetornoOutrasOcorrencias, "04-TRANSFERÊNCIA DE CARTEIRA - ENTRADA"},
    {5, toRetornoOutrasOcorrencias, "05-TRANSFERÊNCIA DE CARTEIRA - BAIXA"},
    {6, toRetornoLiquidado, "06-LIQUIDAÇÃO NORMAL"},
    {7, toRetornoLiquidadoPorConta, "07-LIQUIDAÇÃO POR CONTA"},
    {8, toRetornoLiquidadoSaldoRestante, "08-LIQUIDAÇÃO POR SALDO"},
    {9, toRetornoBaixado, "09-BAIXADO AUTOMATICAMENTE"},
    {10, toRetornoBaixado, "10-BAIXADO CONFORME INSTRUÇÕES"},
    {11, toRetornoTituloEmSer, "11-EM SER (POSIÇÃO EM ABERTO)"},
    {12, toRetornoAbatimentoConcedido, "12-ABATIMENTO CONCEDIDO"},
    {13, toRetornoAbatimentoCancelado, "13-ABATIMENTO CANCELADO"},
    {14, toRetornoVencimentoAlterado, "14-VENCIMENTO ALTERADO"},
    {15, toRetornoLiquidadoEmCartorio, "15-LIQUIDAÇÃO EM CARTÓRIO"},
    {16, toRetornoRetiradoDeCartorio, "16-DEVOLUÇÃO DO CARTÓRIO"},
    {17, toRetornoEncaminhadoACartorio, "17-CONFIRMAÇÃO ENVIO P/ CARTÓRIO"},
    {18, toRetornoRegistroRecusado, "18-TÍTULO NÃO PROCESSADO"},
    {19, toRetornoBaixado, "19-BAIXA POR CRÉDITO MANUAL"},
};

constexpr cnab::Motivo b320_motivos[] = {
    {8, "08-Vencimento não válido"},
    {12, "12-Ocorrência não cadastrada"},
    {13, "13-Cep não cadastrado - não atendido"},
    {14, "14-Agência cobradora não permitida"},
    {15, "15-Erro digito nosso número"},
    {16, "16-Título vencido"},
};

// One reason at 135-136: blank, or a number.
void b320_motivo(const cnab::Leitura& r, TgbTitulo& t) {
    // The value is dropped: the call is made to hold the field to the rule above, while the text
    // is kept below as it came.
    r.numero(135, 136, "Motivo de rejeição", true);
    t.MotivoRejeicaoComando = r.texto(135, 136);
    // The table is keyed by number, so "08" is looked up as 8; blanks or an unknown code give an
    // empty description.
    t.DescricaoMotivoRejeicaoComando =
        cnab::texto_motivo(b320_motivos, cnab::codigo_numerico(t.MotivoRejeicaoComando));
}

// The members are filled by position, so the four column numbers must keep this order.
retorno291::Banco b320_retorno() {
    return {b320_codigo, b320_nome, 109, 115, 63, 176, b320_ocorrencias, b320_motivo};
}

}  // namespace

// Plain strings that the compiler can't match against the methods: a renamed method has to be
// changed here by hand.
QStringList TgbBanco320::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("GerarRemessaCNAB400"),
            QStringLiteral("LerRetorno"),
            QStringLiteral("LerRetornoCNAB400"),
            QStringLiteral("VeriOcorrencia"),
            QStringLiteral("VeriRejeicao")};
}

void TgbBanco320::GetNomeBanco(QString& nome) {
    nome = b320_nome;
}

// The digit is taken over the own number filled to 14 places, while the printed box and the free
// field use 15.
void TgbBanco320::CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) {
    digito = Modulo11(b320_num(titulo.NossoNumero, 14), 9);
}

// The free field has 25 places: 1 + 7 + 2 + 15. The payee code and its digit share the seven, so
// code 123456 with digit 7 and own number 000000000012345 give 5, 1234567, 00, 000000000012345.
void TgbBanco320::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    campo_livre = QStringLiteral("5") +
                  digitos_boleto(titulo, titulo.Cedente.CodigoCedente + titulo.Cedente.DigitoCodigoCedente, 7,
                                 "Código do cedente") +
                  QStringLiteral("00") + digitos_boleto(titulo, titulo.NossoNumero, 15, "Nosso número");
}

void TgbBanco320::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente = titulo.Cedente.ContaBancaria.CodigoAgencia + QLatin1Char('/') +
                             titulo.Cedente.CodigoCedente;
    nosso_numero =
        b320_num(titulo.NossoNumero, 15) + QLatin1Char('-') + titulo.CalculaDigitoNossoNumero();
    carteira = Formatar(titulo.Carteira, 3);
    // Cleared so that text the caller already had in the variable isn't printed in the box.
    especie_documento.clear();
}

bool TgbBanco320::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco320::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // Built on the first call and then shared by all objects of the class; its lambdas capture
    // nothing, so no state passes from one remittance to the next.
    static const remessa291::Leiaute leiaute = b320_leiaute();
    return remessa291::gera_remessa_400(cobranca, remessa, leiaute);
}

bool TgbBanco320::LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) {
    return retorno291::ler_retorno(cobranca, retorno, b320_retorno());
}

// Goes straight to the 400 reader, with the same bank description LerRetorno uses.
bool TgbBanco320::LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno) {
    return retorno291::ler_retorno_400(cobranca, retorno, b320_retorno());
}

QString TgbBanco320::VeriOcorrencia(const QString& codigo) const {
    return cnab::texto_ocorrencia(b320_ocorrencias, codigo);
}

QString TgbBanco320::VeriRejeicao(const QString& motivo) const {
    return cnab::texto_motivo(b320_motivos, cnab::codigo_numerico(motivo));
}

// Made from the table the return is read with, so the published kinds are those a read title gets.
std::vector<OcorrenciaBanco> TgbBanco320::TabelaOcorrencias() const {
    return cnab::tabela_ocorrencias(laCNAB400, b320_ocorrencias);
}

// The class can be found by this name only after this has run; each call of the factory makes a
// new object that the caller owns.
void registra_banco_320() {
    registra_classe_banco(QStringLiteral("TgbBanco320"),
                          [] { return std::make_unique<TgbBanco320>(); });
}

}  // namespace zx
