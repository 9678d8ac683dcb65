#pragma once
// Bank 104 (Caixa Econômica Federal): own-number digit, barcode free field and the printed
// boxes, all decided by the title's wallet; the CNAB 240 remittance in the layout the account is
// registered for (SIGCB or the older SICOB), the CNAB 400 remittance and both return files.

#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco104 : public TgbClasseBanco {
public:
    QStringList OperacoesPublicadas() const override;

    void GetNomeBanco(QString& nome) override;
    void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito) override;
    void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre) override;
    void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                        QString& nosso_numero, QString& carteira,
                        QString& especie_documento) override;
    bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa) override;
    bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno) override;
    std::vector<OcorrenciaBanco> TabelaOcorrencias() const override;

    bool GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa);
    bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
    bool LerRetornoCNAB240(TgbCobranca& cobranca, const QStringList& retorno);
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);

    // The bank's own name for the common modulus 11: the same routine, not a copy of it.
    static QString Modulo11_Caixa(const QString& digitos, int base, bool resto);
    // The document-kind abbreviation the bank prints ("OU" for a kind it has no code for).
    static QString EspecieDocumento(TEspecieDocumento especie);
};

}  // namespace zx
