/*
 * Adapts bank 001's class to bank 085 by overriding what differs: the name, the free field, the
 * printed boxes and the identity used in files. The CNAB 240 method describes its variant in a
 * Perfil240 and leaves the writing to EscreveCnab240, while the CNAB 400 method passes just codes
 * and name to EscreveCnab400. BancoDoRetorno supplies the code and name for the return side.
 */
#include "finance/boletos/banks/gbCob085.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

void TgbBanco085::GetNomeBanco(QString& nome) {
    nome = QStringLiteral("VIACREDI");
}

// Neither number is fitted: a 6-character agreement and a 17-digit own number make the 25 digits.
void TgbBanco085::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    // 6 + 17 + 2 gives the 25 positions. The first two parts are joined as stored, so a shorter
    // agreement or own number shortens the whole field.
    campo_livre = titulo.Convenio + titulo.NossoNumero + Formatar(titulo.Carteira, 2);
}

void TgbBanco085::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    agencia_codigo_cedente = AgenciaCodigoCedente001(titulo);
    // Here the own number is filled with zeros to 17, unlike in the barcode, where it must already
    // have that length.
    nosso_numero = Formatar(titulo.NossoNumero, 17, false, QLatin1Char('0'));
    carteira = Formatar(titulo.Carteira, 2);
    especie_documento = QStringLiteral("DM");
}

bool TgbBanco085::GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) {
    Perfil240 perfil;
    perfil.codigo_arquivo = QStringLiteral("085");
    perfil.codigo_titulo = QStringLiteral("085");
    perfil.codigo_recusa = QStringLiteral("085");
    perfil.nome_recusa = QStringLiteral("VIACREDI");
    // This name differs on purpose of use from nome_recusa, which matches GetNomeBanco; changing
    // one does not change the other.
    perfil.nome_cabecalho = QStringLiteral("VIACREDI ALTO VALE");
    perfil.versao_arquivo = QStringLiteral("087");
    perfil.versao_lote = QStringLiteral("045");
    perfil.nosso_numero = Perfil240::nnTexto;
    perfil.emissao_carteira_11 = false;
    perfil.agencia = Perfil240::agComDigitoBranco;
    perfil.juros = Perfil240::jrCecred;
    perfil.nosso_numero_complementar = false;
    perfil.protesto_sempre_1 = true;
    perfil.baixa_dias_zeros = false;
    perfil.baixa_dias_brancos = true;
    perfil.segmento_r = Perfil240::srComMulta;
    perfil.lote_quantidade_repetida = true;
    perfil.lote_soma_valores = true;
    perfil.arquivo_zeros = true;
    return EscreveCnab240(cobranca, remessa, perfil);
}

bool TgbBanco085::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    return EscreveCnab400(
        cobranca, remessa,
        {QStringLiteral("085"), QStringLiteral("085"), QStringLiteral("VIACREDI")});
}

BancoRetorno001 TgbBanco085::BancoDoRetorno() const {
    // The code and name equal codigo_recusa and nome_recusa of the remittance profile, so both
    // directions identify the bank alike.
    return {QStringLiteral("085"), QStringLiteral("VIACREDI")};
}

void registra_banco_085() {
    registra_classe_banco(QStringLiteral("TgbBanco085"),
                          [] { return std::make_unique<TgbBanco085>(); });
}

}  // namespace zx
