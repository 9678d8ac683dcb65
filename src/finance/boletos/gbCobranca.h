#pragma once
// Collectable titles (boletos) with their payee, payer and bank account, the collection that
// becomes one bank file, the registry of bank classes called by operation name, and the
// fixed-width and check-digit routines every bank uses. No database and no window here: the
// receivables and banking windows fill the titles and show the errors.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QByteArray;
class QDate;
class QDateTime;
class QImage;
class QWidget;

namespace zx {

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico,
    edDuplicataServicoIndicacao, edFatura, edLetraCambio, edMensalidadeEscolar,
    edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial,
    edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro,
    edOutros, edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico,
    edWarrant
};

// Remittance commands first (0 to 13), then what a return file reports (14 to 70).
enum TTipoOcorrencia {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado,
    toRetornoLiquidado, toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada, toRetornoBaixado, toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
    toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer, toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido, toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado, toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido, toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado, toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados, toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado, toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};

// Money as ten-thousandths of a real in 64 bits: never a double inside the library.
using TMoeda = std::int64_t;
inline constexpr TMoeda kUmReal = 10000;
// A value read from the database (a double with two or four places) to money, rounded on its
// decimal form to four places.
TMoeda moeda(double valor);
double valor_moeda(TMoeda valor);
// Whole cents, halves away from zero: the one rounding of every amount a file or a barcode carries.
std::int64_t centavos(TMoeda valor);

// Dates as days since 30/12/1899 with the time as a fraction; 0 is "no date".
using TDataHora = double;
TDataHora data_hora(const QDate& data);
TDataHora data_hora(const QDateTime& momento);
QDate data_de(TDataHora valor);          // invalid for 0
QDateTime momento_de(TDataHora valor);   // invalid for 0

// Texts are held as QString; files and records are Windows-1252 bytes.
QByteArray para_windows1252(const QString& texto);
QString de_windows1252(const QByteArray& bytes);

// What the library raises: a Portuguese message for the calling window to show.
class ErroBoleto : public std::runtime_error {
public:
    explicit ErroBoleto(const QString& mensagem);
    QString mensagem() const;
};

class TgbTitulo;
class TgbCobranca;

// `valor` fitted right into `largura` digits of a title's bars (zeros on the left). A value with
// more significant digits refuses the title, naming the field (`campo`), the bank and the own
// number: cut on the left it would carry another title's digits and give two titles one barcode.
// Only `prefixo` may stand before the digits kept (an own number written after its agreement).
QString digitos_boleto(const TgbTitulo& titulo, const QString& valor, int largura, const char* campo,
                       const QString& prefixo = {});
// The same with the bank's code and name given.
QString digitos_boleto(const TgbTitulo& titulo, const QString& valor, int largura, const char* campo,
                       const QString& codigo, const QString& nome, const QString& prefixo = {});

class TgbEndereco {
public:
    QString Rua, Numero, Complemento, Bairro, Cidade, EMail;
    QString Estado;  // at most 2 characters
    QString CEP;     // at most 8 digits, no separator
    void Copia(const TgbEndereco& outro);
};

class TgbBanco {
public:
    QString Codigo() const { return codigo_; }
    void DefineCodigo(const QString& valor);
    QString Digito() const { return ObtemDigito(); }
    QString ObtemDigito() const;
    QString Nome() const;  // asked from the bank class at every read
    void Copia(const TgbBanco& outro);

private:
    QString codigo_;
};

class TgbContaBancaria {
public:
    TgbBanco Banco;
    QString CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, NomeCliente;
    void Copia(const TgbContaBancaria& outra);
};

class TgbPessoa {
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;  // digits only
    QString Nome;
    TgbEndereco Endereco;
    TgbContaBancaria ContaBancaria;
    void Copia(const TgbPessoa& outra);
};

class TgbCedente : public TgbPessoa {
public:
    QString CodigoCedente, DigitoCodigoCedente;
    void Copia(const TgbCedente& outro);
};

// The barcode of a title: 44 digits in the normal case.
class TgbCobCodBar {
public:
    QString Codigo;
    // One character per element, "0" narrow and "1" wide; "Erro" for a code with a non-digit.
    QString PadraoBarras() const;
    // The bars, 1 pixel narrow and 3 wide, 50 high (405 × 50 for 44 digits).
    QImage Imagem() const;
    QString LinhaDigitavel() const;
};

class TgbTitulo {
public:
    TgbTitulo();
    ~TgbTitulo();
    TgbTitulo(const TgbTitulo&) = delete;
    TgbTitulo& operator=(const TgbTitulo&) = delete;

    QString TipoLayout;  // "BANCO DO BRASIL", "CECRED", "CRED CREA" ...
    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal, DescricaoOcorrenciaOriginal;
    QString MotivoRejeicaoComando, DescricaoMotivoRejeicaoComando;
    TgbCedente Cedente;
    TgbPessoa Sacado;
    QString LocalPagamento;  // "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"
    QString SeuNumero, NossoNumero, NumeroDocumento, Carteira, CarteiraCodigo, Convenio;
    TAceiteDocumento AceiteDocumento = adNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDataHora DataProcessamento = 0, DataDocumento = 0, DataVencimento = 0, DataOcorrencia = 0,
              DataCredito = 0, DataAbatimento = 0, DataDesconto = 0, DataMoraJuros = 0,
              DataProtesto = 0, DataBaixa = 0;
    TMoeda ValorDocumento = 0, ValorDespesaCobranca = 0, ValorAbatimento = 0, ValorDesconto = 0,
           ValorMoraJuros = 0, ValorMulta = 0, ValorIOF = 0, ValorOutrasDespesas = 0,
           ValorOutrosCreditos = 0;
    // Read from a return: what the payer paid and what the bank put into the account, whichever
    // of the two the bank writes in its paid field (see cnab::campo_pago_400).
    TMoeda ValorPago = 0, ValorCreditado = 0;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;

    void DefineInstrucoes(const QStringList& linhas);
    // Every field but Convenio, which the copy keeps.
    void Copia(const TgbTitulo& outro);
    QString CalculaDigitoNossoNumero() const;
    // The 44 digits; refuses a title whose code would not have 44 (a value of 100,000,000.00 or
    // more, a free field of the bank that is not 25 characters) naming the bank and own number.
    std::unique_ptr<TgbCobCodBar> CodigoBarras() const;

    // The printed boleto (one A4 page): modal preview, a printer chosen by name (empty: the
    // default printer), a file whose format follows its extension (".pdf").
    void VisualizaBoleto(QWidget* pai = nullptr);
    void ImprimeBoleto(const QString& impressora = {});
    void SalvaBoletoPDF(const QString& pasta, const QString& arquivo);
};

// Owns its titles; they are always copies made by AdicionaCopia.
class TgbTituloList {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TgbTitulo& Items(int indice) const { return *itens_.at(static_cast<std::size_t>(indice)); }
    TgbTitulo& AdicionaCopia(const TgbTitulo& titulo);
    void Clear() { itens_.clear(); }

private:
    std::vector<std::unique_ptr<TgbTitulo>> itens_;
};

class TgbCobranca {
public:
    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDataHora DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;
    TgbTituloList Titulos;

    // Writes the remittance of every title under the first title's bank. The bank's records are
    // checked (all 240 or all 400 characters) and written Windows-1252 with CR LF to a temporary
    // name in the same folder, renamed over NomeArquivo: a failure never leaves a half file. A
    // layout the bank does not write is refused with a message naming bank and layout.
    bool GeraArquivoRemessa();
    // Reads a bank's return file (its lines, without line ends) into Titulos through the bank
    // class of the given code. A file in which the reader finds no title (a layout the bank's
    // reader does not read, only a header and a trailer) is refused saying why. Each title
    // carries ValorPago and ValorCreditado whichever way its bank writes the paid field.
    bool LerRetorno(const QString& codigo_banco, const QStringList& linhas);
};

// The lines of a bank file, Windows-1252, split at CR LF or LF, without their line ends. The
// bound is on what is held: a return of some 500,000 CNAB 240 records (a large collecting
// company's day is a fraction of it), read a block at a time. A file past it is refused
// unread; one past kTamanhoArquivoBancoPequeno must begin with a record of 240 or 400
// positions; a line longer than kPosicoesMaximasLinhaBanco, or a control character, refuses the
// file where it is found.
inline constexpr qint64 kTamanhoMaximoArquivoBanco = 128 * 1024 * 1024;
inline constexpr qint64 kTamanhoArquivoBancoPequeno = 32 * 1024 * 1024;
inline constexpr int kPosicoesMaximasLinhaBanco = 1024;
QStringList linhas_arquivo_banco(const QString& caminho);

// One occurrence a bank's return file can carry, with the kind the library gives it.
struct OcorrenciaBanco {
    TLayoutArquivo layout;
    QString codigo;
    TTipoOcorrencia tipo;
    QString texto;
};

// A bank class: no state; one fresh object per call. The core calls only the operations named in
// OperacoesPublicadas(); the virtual default of an operation not published is never reached.
class TgbClasseBanco {
public:
    virtual ~TgbClasseBanco();
    virtual QStringList OperacoesPublicadas() const = 0;
    bool Oferece(const QString& operacao) const { return OperacoesPublicadas().contains(operacao); }

    virtual void GetNomeBanco(QString& nome);
    virtual void CalcularDigitoNossoNumero(const TgbTitulo& titulo, QString& digito);
    virtual void GetCampoLivreCodigoBarra(const TgbTitulo& titulo, QString& campo_livre);
    virtual void FormatarBoleto(const TgbTitulo& titulo, QString& agencia_codigo_cedente,
                                QString& nosso_numero, QString& carteira, QString& especie_documento);
    virtual bool GerarRemessa(TgbCobranca& cobranca, QStringList& remessa);
    virtual bool LerRetorno(TgbCobranca& cobranca, const QStringList& retorno);

    // The occurrences the bank's return files carry, for the return window to share.
    virtual std::vector<OcorrenciaBanco> TabelaOcorrencias() const;
};

using FabricaBanco = std::function<std::unique_ptr<TgbClasseBanco>()>;
// Registers "TgbBanco" + code; the library's banks register themselves at the first lookup.
void registra_classe_banco(const QString& nome_classe, FabricaBanco fabrica);
// A fresh object of the class, or null when no class has that name.
std::unique_ptr<TgbClasseBanco> cria_classe_banco(const QString& nome_classe);

// The document kind of a title from the description its account stores (TIPO_DOCUMENTO_BOLETO);
// a description the library does not know is edOutros.
TEspecieDocumento especie_documento_boleto(const QString& descricao);

// Fixed-width fitting and check digits (see each bank's records).
QString Formatar(const QString& texto, int largura, bool alinhado_esquerda = true,
                 QChar preenchimento = QLatin1Char(' '));
QString Modulo10(const QString& digitos);
QString Modulo11(const QString& digitos, int base = 9, bool resto = false);
QString Modulo11Pesos9a2(const QString& valor);
QString Modulo11Base7(const QString& valor);
// The four-digit due-date factor: 1000 to 9999 in cycles of 9000 days from 03/07/2000 (9999 on
// 21/02/2025, 1000 again on 22/02/2025); "0000" without due date.
QString CalcularFatorVencimento(TDataHora data);
QString FormatarComMascara(const QString& mascara, const QString& valor);
// Days from the due date to the protest, 0 without a protest date. The files carry two digits:
// a protest not after the due date, or more than 99 days after it, is refused naming the own number.
int dias_protesto_remessa(const TgbTitulo& titulo);
int DiasEntreDatas(TDataHora primeira, TDataHora segunda);

}  // namespace zx
