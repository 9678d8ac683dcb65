/*
 * Presents bank 756 by handing its constants to routines shared with bank 001. Two identities run
 * through it: 756 marks the titles, while 001 and its name mark the remittance files and the
 * returns. The layouts themselves are not built here, so a change to the shared writers reaches
 * this bank too.
 */
#include "finance/boletos/banks/gbCob756.h"

#include "finance/boletos/banks/bancos.h"

namespace zx {

void TgbBanco756::GetNomeBanco(QString& nome) {
    nome = QStringLiteral("BANCO DO BRASIL");
}

void TgbBanco756::GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) {
    campo_livre = CampoLivre001(titulo, true, false);
}

void TgbBanco756::FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                 QString& nosso_numero, QString& carteira,
                                 QString& especie_documento) {
    FormatarBoleto001(titulo, agencia_codigo_cedente, nosso_numero, carteira, especie_documento,
                      true);
}

bool TgbBanco756::GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa) {
    // The two codes of this profile must not be merged: 001 goes in as the file's code and 756 as
    // the titles' code.
    Perfil240 perfil;
    perfil.codigo_arquivo = QStringLiteral("001");
    perfil.codigo_titulo = QStringLiteral("756");
    perfil.codigo_recusa = QStringLiteral("001");
    perfil.nome_recusa = QStringLiteral("BANCO DO BRASIL");
    perfil.nome_cabecalho = QStringLiteral("VIACREDI");
    perfil.versao_arquivo = QStringLiteral("083");
    perfil.versao_lote = QStringLiteral("042");
    perfil.nosso_numero = Perfil240::nnComDigito;
    perfil.carteira_codigo = true;
    perfil.emissao_carteira_11 = false;
    perfil.agencia = Perfil240::agComDigitoZero;
    perfil.juros = Perfil240::jrComData;
    perfil.nosso_numero_complementar = false;
    perfil.baixa_dias_zeros = false;
    perfil.baixa_dias_brancos = true;
    perfil.segmento_r = Perfil240::srNunca;
    perfil.lote_quantidade_repetida = true;
    perfil.arquivo_zeros = false;
    return EscreveCnab240(cobranca, remessa, perfil);
}

bool TgbBanco756::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // All three values are strings, so a swapped order would still compile: title code first, then
    // the file's code and name.
    return EscreveCnab400(
        cobranca, remessa,
        {QStringLiteral("756"), QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL")});
}

BancoRetorno001 TgbBanco756::BancoDoRetorno() const {
    return {QStringLiteral("001"), QStringLiteral("BANCO DO BRASIL")};
}

// Hands over a factory, not an object: the lambda builds a new instance at each call and its
// caller owns it.
void registra_banco_756() {
    registra_classe_banco(QStringLiteral("TgbBanco756"),
                          [] { return std::make_unique<TgbBanco756>(); });
}

}  // namespace zx
