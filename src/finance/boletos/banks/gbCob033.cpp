/*
 * Builds the remittance of bank 033 by copying another bank's layout, changing its names and three
 * record pieces, and passing it to that bank's writer. GerarRemessa only checks the layout and
 * forwards to GerarRemessaCNAB400, while return files end in an exception.
 */
#include "finance/boletos/banks/gbCob033.h"

#include "finance/boletos/banks/bancos.h"
#include "finance/boletos/banks/registro_cnab.h"

namespace zx {

namespace {

const QString b033_nome = QStringLiteral("BANESPA");

// BCN's layout with Banespa's name, no account and no file number in the header, and the
// payee's registration (2-17) followed by ten zeros before BCN's account in the detail.
remessa291::Leiaute b033_leiaute() {
    // A local copy, so the changes below do not touch the layout that bank 291 works with.
    remessa291::Leiaute l = remessa291::leiaute_291();
    l.codigo_banco = QStringLiteral("033");
    l.nome_banco = b033_nome;
    l.nome_no_arquivo = QLatin1StringView("BANESPA");
    // 11 + 9 fill 20 positions in place of the account.
    l.conta_cabecalho = [](cnab::Registro& r, const TgbTitulo&) {
        r.txt(QStringLiteral("0"), 11).brancos(9);
    };
    // 8 + 286 make 294 positions; a longer text needs as many fewer blanks.
    l.fim_cabecalho = [](cnab::Registro& r, const TgbCobranca&) {
        r.fixo(QLatin1StringView("01600BPI")).brancos(286);
    };
    // Replaces the account piece, so it has to call conta_291 itself after the zeros.
    l.conta_detalhe = [](cnab::Registro& r, const TgbTitulo& t) {
        r.zeros(10);
        remessa291::conta_291(r, t);
    };
    return l;
}

}  // namespace

QStringList TgbBanco033::OperacoesPublicadas() const {
    return {QStringLiteral("GetNomeBanco"),
            QStringLiteral("CalcularDigitoNossoNumero"),
            QStringLiteral("GetCampoLivreCodigoBarra"),
            QStringLiteral("FormatarBoleto"),
            QStringLiteral("GerarRemessa"),
            QStringLiteral("GerarRemessaCNAB400"),
            QStringLiteral("LerRetorno")};
}

void TgbBanco033::GetNomeBanco(QString& nome) {
    nome = b033_nome;
}

bool TgbBanco033::GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) {
    if (cobranca.LayoutArquivo != laCNAB400)
        return false;
    return GerarRemessaCNAB400(cobranca, remessa);
}

bool TgbBanco033::GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa) {
    // Built at the first call and kept for later ones; it holds nothing of a particular
    // collection.
    static const remessa291::Leiaute leiaute = b033_leiaute();
    return remessa291::gera_remessa_400(cobranca, remessa, leiaute);
}

// Throws without looking at the lines, so callers get an exception here, not false as from
// GerarRemessa.
bool TgbBanco033::LerRetorno(TgbCobranca&, const QStringList&) {
    throw ErroBoleto(
        QStringLiteral("Processamento de arquivo retorno não está disponível para o banco %1 - %2")
            .arg(QStringLiteral("033"), b033_nome));
}

void registra_banco_033() {
    registra_classe_banco(QStringLiteral("TgbBanco033"),
                          [] { return std::make_unique<TgbBanco033>(); });
}

}  // namespace zx
