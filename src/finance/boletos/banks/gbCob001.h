#pragma once
// Bank 001 (Banco do Brasil): its check digits, barcode free field, boleto texts, CNAB 240 and
// CNAB 400 remittances, and its return files. Banks 085 and 756 are written as their differences
// from this class.

#include "finance/boletos/banks/retorno001.h"
#include "finance/boletos/gbCobranca.h"

namespace zx {

class TgbBanco001 : public TgbClasseBanco {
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

    // Weights 2 to base from the right; "X" where the plain modulus 11 would give 0.
    static QString Modulo11_BB(const QString& valor, int base = 9, bool resto = false);

    virtual bool GerarRemessaCNAB240(TgbCobranca& cobranca, QStringList& remessa);
    virtual bool GerarRemessaCNAB400(TgbCobranca& cobranca, QStringList& remessa);
    bool LerRetornoCNAB240(TgbCobranca& cobranca, const QStringList& retorno);
    bool LerRetornoCNAB400(TgbCobranca& cobranca, const QStringList& retorno);
    QString VerificaOcorrenciaOriginal(const QString& codigo, TLayoutArquivo layout) const;
    QString VerificaMotivoRejeicaoComando(const QString& ocorrencia, const QString& motivo,
                                          TLayoutArquivo layout) const;

protected:
    // The bank code a return header must carry and the name its refusal gives.
    virtual BancoRetorno001 BancoDoRetorno() const;

    // What sets the CNAB 240 files of 001, 085 and 756 apart; the records are otherwise one layout.
    struct Perfil240 {
        enum NossoNumeroP { nnBancoDoBrasil, nnTexto, nnComDigito };
        enum Agencia { agBancoDoBrasil, agComDigitoZero, agComDigitoBranco };
        enum Juros { jrBancoDoBrasil, jrComData, jrCecred };

        QString codigo_arquivo;              // positions 001-003 of every record
        QString codigo_titulo;               // the bank code every title must carry
        QString codigo_recusa, nome_recusa;  // the refusal of a title of another bank
        QString nome_cabecalho;              // empty: the first title's TipoLayout
        QString versao_arquivo, versao_lote;
        NossoNumeroP nosso_numero = nnBancoDoBrasil;
        bool carteira_codigo = true;      // segment P 058: CarteiraCodigo, else "1"
        bool emissao_carteira_11 = true;  // carteira "11" always "11" in segment P 061-062
        Agencia agencia = agBancoDoBrasil;
        Juros juros = jrBancoDoBrasil;
        bool nosso_numero_complementar = true;  // segment P 196-220
        bool protesto_sempre_1 = false;
        bool baixa_dias_zeros = true;     // "000" without write-off, else blanks
        bool baixa_dias_brancos = false;  // days right-aligned with blanks
        enum SegmentoR { srNunca, srSempre, srComMulta } segmento_r = srSempre;
        bool lote_quantidade_repetida = false;
        bool lote_soma_valores = false;
        bool arquivo_zeros = false;  // file trailer 030-035: zeros, else blanks
    };
    struct Perfil400 {
        QString codigo_titulo;
        QString codigo_recusa, nome_recusa;
        // Banco do Brasil's own records: account and agreement in every line, the detail of
        // type 7 for an agreement of seven digits and of type 1 for a shorter one.
        bool leiaute_convenio = false;
    };

    bool EscreveCnab240(TgbCobranca& cobranca, QStringList& remessa, const Perfil240& perfil);
    bool EscreveCnab400(TgbCobranca& cobranca, QStringList& remessa, const Perfil400& perfil);
    bool EscreveCnab400Convenio(TgbCobranca& cobranca, QStringList& remessa, const Perfil400& perfil);

    // The free field by bank 001's rule; 756 keeps a two-character carteira and leaves "11"
    // out of the agreement-based carteiras.
    QString CampoLivre001(const TgbTitulo& titulo, bool carteira_curta, bool carteira_11);
    static QString AgenciaCodigoCedente001(const TgbTitulo& titulo);
    void FormatarBoleto001(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                           QString& nosso_numero, QString& carteira, QString& especie_documento,
                           bool carteira_curta);
};

}  // namespace zx
