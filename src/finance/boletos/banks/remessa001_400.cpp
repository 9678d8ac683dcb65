#include "finance/boletos/banks/gbCob001.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

using namespace Qt::Literals::StringLiterals;
using cnab::data_remessa;
using cnab::Registro;
using cnab::valor_remessa;

namespace {

// A command outside the bank's table is refused: sending another title's code would register,
// write off or change the wrong thing.
QString r400_comando(const TgbTitulo& titulo) {
    switch (titulo.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaBaixar:
            return QStringLiteral("02");
        case toRemessaDebitarEmConta:
            return QStringLiteral("03");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaCancelarAbatimento:
            return QStringLiteral("05");
        case toRemessaAlterarVencimento:
            return QStringLiteral("06");
        case toRemessaAlterarNumeroControle:
            return QStringLiteral("07");
        case toRemessaProtestar:
            return QStringLiteral("09");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("10");
        case toRemessaDispensarJuros:
            return QStringLiteral("11");
        case toRemessaAlterarNomeEnderecoSacado:
            return QStringLiteral("12");
        default:
            cnab::recusa_ocorrencia(titulo);
    }
}

QString r400_especie(TEspecieDocumento especie) {
    switch (especie) {
        case edDuplicataMercantil:
            return QStringLiteral("01");
        case edNotaPromissoria:
            return QStringLiteral("02");
        case edNotaSeguro:
            return QStringLiteral("03");
        case edRecibo:
            return QStringLiteral("05");
        case edLetraCambio:
            return QStringLiteral("08");
        case edWarrant:
            return QStringLiteral("09");
        case edCheque:
            return QStringLiteral("10");
        case edDuplicataServico:
            return QStringLiteral("12");
        case edNotaDebito:
            return QStringLiteral("13");
        case edApoliceSeguro:
            return QStringLiteral("15");
        case edDividaAtivaUniao:
            return QStringLiteral("25");
        case edDividaAtivaEstado:
            return QStringLiteral("26");
        case edDividaAtivaMunicipio:
            return QStringLiteral("27");
        default:
            return QStringLiteral("99");
    }
}

}  // namespace

bool TgbBanco001::EscreveCnab400(TgbCobranca& cobranca, QStringList& remessa,
                                 const Perfil400& perfil) {
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        return false;

    const TgbTitulo& primeiro = cobranca.Titulos.Items(0);
    const TgbCedente& cedente = primeiro.Cedente;
    remessa.append(Registro(400)
                       .fixo("01REMESSA01COBRANCA"_L1)
                       .brancos(7)
                       .dir(cedente.ContaBancaria.CodigoAgencia, 4)
                       .dir(cedente.ContaBancaria.DigitoAgencia, 1)
                       .txt(cedente.CodigoCedente, 15)
                       .txt(cedente.Nome, 30)
                       .num(cnab::codigo_banco_titulo(primeiro), 3)
                       .fixo("BANCO DO BRASIL"_L1)
                       .num(data_remessa(primeiro.DataProcessamento, true), 6)
                       .num(cobranca.NumeroArquivo, 7)
                       .brancos(287)
                       .fixo("000001"_L1)
                       .texto());

    for (int i = 0; i < cobranca.Titulos.Count(); ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        const QString banco = cnab::codigo_banco_titulo(titulo);
        if (banco != perfil.codigo_titulo)
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(perfil.codigo_recusa, perfil.nome_recusa));
        const TgbCedente& c = titulo.Cedente;
        const TgbPessoa& sacado = titulo.Sacado;
        const TgbEndereco& e = sacado.Endereco;
        remessa.append(
            Registro(400)
                .fixo("1"_L1)
                .num(cnab::tipo_inscricao(c.TipoInscricao, QStringLiteral("3")), 2)
                .num(c.NumeroCPFCGC, 14)
                .num(c.ContaBancaria.CodigoAgencia, 4)
                .num(c.ContaBancaria.DigitoAgencia, 1)
                .txt(c.CodigoCedente, 15)
                .txt(c.DigitoCodigoCedente, 25)
                .campo(titulo.NossoNumero, 16, true, QLatin1Char('0'))
                .brancos(4)
                .fixo("AI 0190000000000000"_L1)
                .brancos(5)
                .txt(titulo.Carteira, 2)
                .num(r400_comando(titulo), 2)
                .txt(titulo.NumeroDocumento, 10)
                .num(data_remessa(titulo.DataVencimento, true), 6)
                .num(valor_remessa(titulo, titulo.ValorDocumento), 13)
                .num(banco, 3)
                .zeros(5)
                .num(r400_especie(titulo.EspecieDocumento), 2)
                .fixo(titulo.AceiteDocumento == adSim ? "A"_L1 : "N"_L1)
                .num(data_remessa(titulo.DataDocumento, true), 6)
                .zeros(4)
                .num(valor_remessa(titulo, titulo.ValorMoraJuros), 13)
                .num(data_remessa(titulo.DataDesconto, true), 6)
                .num(valor_remessa(titulo, titulo.ValorDesconto), 13)
                .num(valor_remessa(titulo, titulo.ValorIOF), 13)
                .num(valor_remessa(titulo, titulo.ValorAbatimento), 13)
                .num(cnab::tipo_inscricao(sacado.TipoInscricao, QStringLiteral("3")), 2)
                .num(sacado.NumeroCPFCGC, 14)
                .txt(sacado.Nome, 37)
                .brancos(3)
                .txt(e.Rua + u' ' + e.Numero + u' ' + e.Complemento, 37)
                .brancos(15)
                .campo(e.CEP, 8, true, QLatin1Char('0'))
                .txt(e.Cidade, 15)
                .dir(e.Estado, 2)
                .brancos(43)
                .num(i + 2, 6)
                .texto());
    }

    remessa.append(
        Registro(400).fixo("9"_L1).brancos(393).num(cobranca.Titulos.Count() + 2, 6).texto());
    return true;
}

}  // namespace zx
