#pragma once
// The CNAB 400 files of bank 745 (Citibank), which bank 394 (BMC) writes and reads with a few
// changes: one remittance writer and one return reader, each run with the bank's own layout.

#include "finance/boletos/banks/leitura_cnab.h"
#include "finance/boletos/gbCobranca.h"

#include <QLatin1StringView>

#include <span>
#include <vector>

namespace zx::cnab745 {

// A command the bank takes and its code at 109-110.
struct CodigoRemessa {
    TTipoOcorrencia tipo;
    const char* codigo;
};

// What a bank changes in 745's layout.
struct Leiaute {
    QLatin1StringView codigo;  // "745"
    QLatin1StringView nome;    // "CITIBANK"
    std::span<const CodigoRemessa> ocorrencias_remessa;
    std::span<const cnab::Ocorrencia> ocorrencias_retorno;
    // The own number ends at 76 in both files; a narrower one has zeros before it.
    int largura_nosso_numero;
    // Remittance detail 77-107 and 392-393.
    QChar preenche_77_107;
    QLatin1StringView detalhe_392_393;
    // The file number in both headers (109-114) and a trailer that sums up the titles.
    bool numero_arquivo;
    // Return detail: the account's digit at 173 (the agency 169-172), other credits at 280-292.
    bool digito_conta_173;
    bool outros_creditos;
    // Return detail from 302: reason codes of two positions described through `motivos`, or
    // (without a table) the bank's own text kept as read.
    int largura_motivos;
    std::span<const cnab::Motivo> motivos;
};

// CNAB 400 only; any other layout answers no and no file is written.
bool gera_remessa(const Leiaute& banco, TgbCobranca& cobranca, QStringList& remessa);
bool gera_remessa_400(const Leiaute& banco, TgbCobranca& cobranca, QStringList& remessa);

// A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
bool le_retorno(const Leiaute& banco, TgbCobranca& cobranca, const QStringList& retorno);
bool le_retorno_400(const Leiaute& banco, TgbCobranca& cobranca, const QStringList& retorno);

// The bank's text for a two-character occurrence code; empty for blanks or an unknown code.
QString descricao_ocorrencia(const Leiaute& banco, const QString& codigo);
// The texts of the known codes of the reason field, each followed by a blank.
QString descricao_motivos(const Leiaute& banco, const QString& motivos);

std::vector<OcorrenciaBanco> tabela_ocorrencias(const Leiaute& banco);

// A bank on 745's rules: the boleto side 745, 394 and 409 share and 745's CNAB 400 files in the
// bank's layout. Each bank says which operations it publishes.
class Banco : public TgbClasseBanco {
public:
    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    // CNAB 400 only: any other layout answers no and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
    // The occurrence codes of the bank's CNAB 400 return, with their kinds and the bank's texts.
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;

protected:
    explicit Banco(const Leiaute& leiaute) : leiaute_(leiaute) {}
    const Leiaute& leiaute_;
};

}  // namespace zx::cnab745
