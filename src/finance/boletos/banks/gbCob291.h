#pragma once
// Bank 291 (BCN): own-number digit by modulo 11, the free field and printed boxes that bank 033
// shares, the CNAB 400 remittance whose layout banks 033, 320 and 353 write with their own
// account, own-number and closing fields, and the CNAB 400 return read like 320's and 353's.

#include "finance/boletos/gbCobranca.h"

#include <functional>
#include <span>

namespace zx {

namespace cnab {
class Registro;
class Leitura;
}  // namespace cnab

// The boleto rules banks 291 and 033 share: own-number digit, free field and printed boxes.
class TgbBoletoBcn : public TgbClasseBanco {
public:
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
};

class TgbBanco291 : public TgbBoletoBcn {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    // CNAB 400 only: any other layout answers no and no file is written.
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    // A 240-character file is only recognised (nothing read); CNAB 400 is read whole.
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;

    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;

private:
    // The bank keeps its writer, its reader and their texts to itself.
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
};

// BCN's CNAB 400 remittance. Header, detail and trailer keep their places in every bank that
// writes it; each bank says what goes in its own stretches of them.
namespace remessa291 {

struct CodigoOcorrencia {
    TTipoOcorrencia tipo;
    const char* codigo;
};
struct CodigoEspecie {
    TEspecieDocumento especie;
    const char* codigo;
};

struct Leiaute {
    QString codigo_banco, nome_banco;   // the refusal of a title of another bank names them
    QLatin1StringView nome_no_arquivo;  // header 80-94
    std::function<void(cnab::Registro&, const TgbTitulo& primeiro)> conta_cabecalho;  // 27-46
    std::function<void(cnab::Registro&, const TgbCobranca&)> fim_cabecalho;           // 101-394
    std::function<void(cnab::Registro&, const TgbTitulo&)> conta_detalhe;             // 18-37
    std::function<void(cnab::Registro&, const TgbTitulo&)> nosso_numero_detalhe;      // 63-107
    QLatin1StringView fim_detalhe;                  // 392-394, after forty blanks
    std::span<const CodigoOcorrencia> ocorrencias;  // a command outside it is refused
    std::span<const CodigoEspecie> especies;
    // The code of a kind outside the table; null where the bank has none: such a title is
    // refused naming its kind.
    const char* especie_outros;
    // The trailer carries the number of titles and their total (353) or only blanks.
    bool trailer_com_totais;
};

bool gera_remessa_400(TgbCobranca& cobranca, QStringList& remessa, const Leiaute& banco);

// Bank 291's own, which 033, 320 and 353 copy and change.
const Leiaute& leiaute_291();

// Agency 9(2), its digit 9(1), account 9(6) and its digit X(1): BCN's account at header 37-46
// and detail 28-37, which 033's detail keeps.
void conta_291(cnab::Registro& r, const TgbTitulo& titulo);

}  // namespace remessa291

}  // namespace zx
