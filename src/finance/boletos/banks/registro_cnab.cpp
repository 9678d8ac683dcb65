/*
 * Turns title data into the text of remittance records and assembles CNAB 400 files from them. The
 * bank supplies callbacks for the header, the details and, if it needs one, the trailer, while the
 * shared loop checks each title's bank, numbers the records and adds up the amounts. Bad title
 * data raises ErroBoleto, whereas a record of the wrong width raises std::logic_error, since it
 * points to the layout code. The two entry points differ only in how they treat an empty
 * collection and return the lines.
 */
#include "finance/boletos/banks/registro_cnab.h"

#include <QDate>

#include <stdexcept>

namespace zx::cnab {

QString Registro::texto() const {
    // The width is checked when the text is taken, so a missing or extra field is caught before it
    // can shift the positions after it.
    if (texto_.size() != tamanho_)
        throw std::logic_error("registro de remessa com " + std::to_string(texto_.size()) +
                               " posições em vez de " + std::to_string(tamanho_));
    return texto_;
}

// Fills 77 positions in all: 40 + 12 + 8 + 15 + 2. The three street parts are joined even when
// empty, so a missing number leaves two blanks between street and complement.
Registro& Registro::endereco_400(const TgbEndereco& e) {
    return txt(QStringList{e.Rua, e.Numero, e.Complemento}.join(QLatin1Char(' ')), 40)
        .txt(e.Bairro, 12)
        .campo(e.CEP, 8, true, QLatin1Char('0'))
        .txt(e.Cidade, 15)
        .dir(e.Estado, 2);
}

// 5 March 2024 gives "050324" or "05032024". An invalid date becomes zeros of the same width, so
// the record keeps its length; use data_exigida_remessa where a date must exist.
QString data_remessa(TDataHora data, bool ano_curto) {
    const QDate dia = data_de(data);
    if (!dia.isValid())
        return QString(ano_curto ? 6 : 8, QLatin1Char('0'));
    return dia.toString(ano_curto ? QStringLiteral("ddMMyy") : QStringLiteral("ddMMyyyy"));
}

// Gives whole cents without separator or padding, 12.34 as "1234". A negative amount is refused
// because its minus sign would land in a field of digits.
QString valor_remessa(const TgbTitulo& titulo, TMoeda valor) {
    if (valor < 0)
        throw ErroBoleto(
            QStringLiteral("Valor negativo em remessa - Nosso número: %1").arg(titulo.NossoNumero));
    return QString::number(centavos(valor));
}

QString codigo_banco_titulo(const TgbTitulo& titulo) {
    return Formatar(titulo.Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0'));
}

QString tipo_inscricao(TTipoInscricao tipo, const QString& outro) {
    switch (tipo) {
        case tiPessoaFisica:
            return QStringLiteral("1");
        case tiPessoaJuridica:
            return QStringLiteral("2");
        default:
            return outro;
    }
}

QString tipo_inscricao_400(TTipoInscricao tipo) {
    // Yields "01", "02" or, for any other kind, "03".
    return QLatin1Char('0') + tipo_inscricao(tipo, QStringLiteral("3"));
}

void recusa_ocorrencia(const TgbTitulo& titulo) {
    throw ErroBoleto(QStringLiteral("Ocorrência inválida em remessa - Nosso número: %1")
                         .arg(titulo.NossoNumero));
}

QString movimento_240(const TgbTitulo& titulo) {
    switch (titulo.TipoOcorrencia) {
        case toRemessaRegistrar:
            return QStringLiteral("01");
        case toRemessaBaixar:
            return QStringLiteral("02");
        case toRemessaConcederAbatimento:
            return QStringLiteral("04");
        case toRemessaCancelarAbatimento:
            return QStringLiteral("05");
        case toRemessaAlterarVencimento:
            return QStringLiteral("06");
        case toRemessaConcederDesconto:
            return QStringLiteral("07");
        case toRemessaCancelarDesconto:
            return QStringLiteral("08");
        case toRemessaProtestar:
            return QStringLiteral("09");
        case toRemessaCancelarInstrucaoProtesto:
            return QStringLiteral("10");
        // Two different commands share code 31, so the code alone does not tell which data is
        // being changed.
        case toRemessaDispensarJuros:
        case toRemessaAlterarNomeEnderecoSacado:
            return QStringLiteral("31");
        default:
            // An occurrence without a code stops the file; the default has no return, so
            // recusa_ocorrencia must not come back.
            recusa_ocorrencia(titulo);
    }
}

QString especie_240(TEspecieDocumento especie) {
    switch (especie) {
        case edCheque:
            return QStringLiteral("01");
        case edDuplicataMercantil:
            return QStringLiteral("02");
        case edDuplicataMercantialIndicacao:
            return QStringLiteral("03");
        case edDuplicataServico:
            return QStringLiteral("04");
        case edDuplicataServicoIndicacao:
            return QStringLiteral("05");
        case edDuplicataRural:
            return QStringLiteral("06");
        case edLetraCambio:
            return QStringLiteral("07");
        case edNotaCreditoComercial:
            return QStringLiteral("08");
        case edNotaCreditoExportacao:
            return QStringLiteral("09");
        case edNotaCreditoIndustrial:
            return QStringLiteral("10");
        case edNotaCreditoRural:
            return QStringLiteral("11");
        case edNotaPromissoria:
            return QStringLiteral("12");
        case edNotaPromissoriaRural:
            return QStringLiteral("13");
        case edTriplicataMercantil:
            return QStringLiteral("14");
        case edTriplicataServico:
            return QStringLiteral("15");
        case edNotaSeguro:
            return QStringLiteral("16");
        case edRecibo:
            return QStringLiteral("17");
        case edFatura:
            return QStringLiteral("18");
        case edNotaDebito:
            return QStringLiteral("19");
        case edApoliceSeguro:
            return QStringLiteral("20");
        case edMensalidadeEscolar:
            return QStringLiteral("21");
        case edParcelaConsorcio:
            return QStringLiteral("22");
        // Unlike an unknown movement, a kind missing from this list is not refused but sent as 99.
        default:
            return QStringLiteral("99");
    }
}

QString emissao_240(TEmissaoBoleto emissao) {
    switch (emissao) {
        case ebBancoEmite:
            return QStringLiteral("11");
        case ebClienteEmite:
            return QStringLiteral("22");
        case ebBancoReemite:
            return QStringLiteral("41");
        // Any value not listed above is sent as 52, without an error.
        default:
            return QStringLiteral("52");
    }
}

QString data_exigida_remessa(const TgbTitulo& titulo, TDataHora data, const QString& nome,
                             bool ano_curto) {
    // Tested here because data_remessa would turn a missing date into zeros without complaint. The
    // nome argument opens the message, so it should read as a field caption.
    if (!data_de(data).isValid())
        throw ErroBoleto(QStringLiteral("%1 não informada em remessa - Nosso número: %2")
                             .arg(nome, titulo.NossoNumero));
    return data_remessa(data, ano_curto);
}

QString valor_remessa(const TgbTitulo& titulo, TMoeda valor, int largura) {
    const QString centavos_ = valor_remessa(titulo, valor);
    // rightJustified pads but does not cut, so a longer number would widen the record. With a
    // width of 13, 12.34 becomes "0000000001234".
    if (centavos_.size() > largura)
        throw ErroBoleto(
            QStringLiteral("Valor acima do limite do arquivo remessa - Nosso número: %1")
                .arg(titulo.NossoNumero));
    return centavos_.rightJustified(largura, QLatin1Char('0'));
}

QString nosso_numero_remessa(const TgbTitulo& titulo, int largura, bool alinhado_esquerda) {
    QString n = titulo.NossoNumero.trimmed();
    // Leading zeros are dropped only until the number fits: "00012345" in 6 positions becomes
    // "012345". Left-aligned numbers keep their zeros and are refused if too long. The result may
    // be shorter than largura, leaving the padding to the caller.
    if (!alinhado_esquerda) {
        while (n.size() > largura && n.startsWith(QLatin1Char('0')))
            n.remove(0, 1);
    }
    if (n.size() <= largura)
        return n;
    const TgbBanco& banco = titulo.Cedente.ContaBancaria.Banco;
    QString nome;
    // Nome() may itself throw ErroBoleto; catching it keeps that error from hiding the one about
    // the number that does not fit.
    try {
        nome = QStringLiteral(" - ") + banco.Nome();
    } catch (const ErroBoleto&) {
        // a bank without a class is named by its code alone
    }
    const QString documento = titulo.NumeroDocumento.trimmed();
    throw ErroBoleto(QStringLiteral("Nosso número '%1' do título%2 não cabe nas %3 posições do arquivo remessa do banco "
                                    "%4%5: nenhum arquivo foi gerado")
                         .arg(n, documento.isEmpty() ? QString() : QStringLiteral(" (documento %1)").arg(documento))
                         .arg(largura)
                         .arg(codigo_banco_titulo(titulo), nome));
}

namespace {

QStringList cnab_linhas_400(const TgbCobranca& cobranca, const Remessa400& banco) {
    const int titulos = cobranca.Titulos.Count();
    QStringList linhas;
    linhas.reserve(titulos + 2);
    // The header is built from the first title, so the collection must not be empty; both callers
    // check this beforehand.
    linhas.append(banco.cabecalho(cobranca, cobranca.Titulos.Items(0)));
    std::int64_t total = 0;
    for (int i = 0; i < titulos; ++i) {
        const TgbTitulo& titulo = cobranca.Titulos.Items(i);
        // The comparison is textual, so codigo_banco must have the same zero-padded form. One
        // title of another bank rejects the whole file.
        if (codigo_banco_titulo(titulo) != banco.codigo_banco)
            throw ErroBoleto(QStringLiteral("Titulo não pertence ao banco %1 - %2")
                                 .arg(banco.codigo_banco, banco.nome_banco));
        // The header is record 1, so the title at index 0 is record 2.
        linhas.append(banco.detalhe(titulo, i + 2));
        total += centavos(titulo.ValorDocumento);
    }
    // Three titles give five records, so the trailer has number 5. The default one fills 1 + 393 +
    // 6 = 400 positions and leaves out the total, which only a bank's own trailer receives, in
    // cents.
    linhas.append(
        banco.trailer
            ? banco.trailer(titulos, total, titulos + 2)
            : Registro(400).fixo(QLatin1StringView("9")).brancos(393).num(titulos + 2, 6).texto());
    return linhas;
}

}  // namespace

QStringList gera_remessa_400(const TgbCobranca& cobranca, const Remessa400& banco) {
    if (cobranca.Titulos.Count() == 0)
        throw ErroBoleto(QStringLiteral(
            "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    return cnab_linhas_400(cobranca, banco);
}

bool gera_remessa_400(const TgbCobranca& cobranca, const Remessa400& banco, QStringList& remessa) {
    // Cleared first and assigned only once every line is built, so after false or an error the
    // list is empty rather than partly filled.
    remessa.clear();
    if (cobranca.Titulos.Count() == 0)
        return false;
    remessa = cnab_linhas_400(cobranca, banco);
    return true;
}

}  // namespace zx::cnab
