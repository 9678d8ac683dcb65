#pragma once
// The entry points the till calls in the fiscal printers' vendor libraries, written once: the
// printer layer fetches each one by name from the library it loaded, and the printer simulator
// (tools/ecf_simulator) exports the same names with the same signatures.
//
// X(name, parameters): every function returns int. Texts travel as WIN1252 bytes: input texts
// as `const char*` (null where the caller says so), reply buffers as `char*` that the caller
// fills with blanks to the size noted beside the parameter and the library overwrites in place
// (never beyond that size, no terminator counted in it). Out integers go by pointer, in
// integers by value. Plain C++ on purpose: the simulator is built without Qt.

// BEMAFI32: Bematech fiscal printers, the FI family and the MFD models.
#define ZX_ECF_ENTRADAS_BEMATECH(X)                                                                  \
    X(Bematech_FI_RetornoImpressora, (int* ack, int* st1, int* st2))                                 \
    X(Bematech_FI_IniciaModoTEF, ())                                                                 \
    X(Bematech_FI_FinalizaModoTEF, ())                                                               \
    X(Bematech_FI_NumeroSerie, (char* serie /*15*/))                                                 \
    X(Bematech_FI_NumeroSerieMFD, (char* serie /*20*/))                                              \
    X(Bematech_FI_GrandeTotal, (char* gt /*18*/))                                                    \
    X(Bematech_FI_MarcaModeloTipoImpressoraMFD,                                                      \
      (char* marca /*15*/, char* modelo /*20*/, char* tipo /*7*/))                                   \
    X(Bematech_FI_ModeloImpressora, (char* modelo /*10*/))                                           \
    X(Bematech_FI_VersaoFirmwareMFD, (char* versao /*6*/))                                           \
    X(Bematech_FI_VersaoFirmware, (char* versao /*4*/))                                              \
    X(Bematech_FI_NumeroCaixa, (char* numero /*4*/))                                                 \
    X(Bematech_FI_CNPJMFD, (char* cnpj /*20*/))                                                      \
    X(Bematech_FI_InscricaoEstadualMFD, (char* ie /*20*/))                                           \
    X(Bematech_FI_CGC_IE, (char* cgc /*18*/, char* ie /*15*/))                                       \
    X(Bematech_FI_NumeroSubstituicoesProprietario, (char* numero /*4*/))                             \
    X(Bematech_FI_RetornoAliquotas, (char* aliquotas /*100*/))                                       \
    X(Bematech_FI_VerificaTruncamento, (char* truncamento /*1*/))                                    \
    X(Bematech_FI_NumeroCupom, (char* coo /*6*/))                                                    \
    X(Bematech_FI_ContadorCupomFiscalMFD, (char* ccf /*6*/))                                         \
    X(Bematech_FI_NumeroOperacoesNaoFiscais, (char* gnf /*6*/))                                      \
    X(Bematech_FI_ContadorComprovantesCreditoMFD, (char* cdc /*4*/))                                 \
    X(Bematech_FI_ContadorRelatoriosGerenciaisMFD, (char* crg /*6*/))                                \
    X(Bematech_FI_DataHoraImpressora, (char* data /*6 ddmmyy*/, char* hora /*6 hhmmss*/))            \
    X(Bematech_FI_AbreCupom, (const char* cpf_cnpj))                                                 \
    X(Bematech_FI_AbreCupomMFD, (const char* cpf_cnpj, const char* nome, const char* endereco))      \
    X(Bematech_FI_VendeItem,                                                                         \
      (const char* codigo, const char* descricao, const char* aliquota, const char* tipo_quantidade, \
       const char* quantidade, int casas_decimais, const char* valor_unitario,                       \
       const char* tipo_desconto, const char* desconto))                                             \
    X(Bematech_FI_VendeItemDepartamento,                                                             \
      (const char* codigo, const char* descricao, const char* aliquota, const char* valor_unitario,  \
       const char* quantidade, const char* acrescimo, const char* desconto,                          \
       const char* indice_departamento, const char* unidade))                                        \
    X(Bematech_FI_IniciaFechamentoCupom,                                                             \
      (const char* acrescimo_desconto, const char* tipo, const char* valor))                         \
    X(Bematech_FI_SubTotalizaCupomMFD, ())                                                           \
    X(Bematech_FI_AcrescimoDescontoSubtotalMFD,                                                      \
      (const char* acrescimo_desconto, const char* tipo, const char* valor))                         \
    X(Bematech_FI_TotalizaCupomMFD, ())                                                              \
    X(Bematech_FI_IniciaFechamentoCupomMFD,                                                          \
      (const char* acrescimo_desconto, const char* tipo, const char* acrescimo,                      \
       const char* desconto))                                                                        \
    X(Bematech_FI_EfetuaFormaPagamentoMFD,                                                           \
      (const char* forma, const char* valor, const char* parcelas, const char* descricao))           \
    X(Bematech_FI_EfetuaFormaPagamento, (const char* forma, const char* valor))                      \
    X(Bematech_FI_TerminaFechamentoCupom, (const char* mensagem))                                    \
    X(Bematech_FI_CancelaItemAnterior, ())                                                           \
    X(Bematech_FI_CancelaCupomMFD, (const char* cpf_cnpj, const char* nome, const char* endereco))   \
    X(Bematech_FI_CancelaCupom, ())                                                                  \
    X(Bematech_FI_AcionaGaveta, ())                                                                  \
    X(Bematech_FI_AbreComprovanteNaoFiscalVinculado,                                                 \
      (const char* forma, const char* valor, const char* coo))                                       \
    X(Bematech_FI_AbreComprovanteNaoFiscalVinculadoMFD,                                              \
      (const char* forma, const char* valor, const char* coo, const char* cpf_cnpj,                  \
       const char* nome, const char* endereco))                                                      \
    X(Bematech_FI_UsaComprovanteNaoFiscalVinculado, (const char* texto))                             \
    X(Bematech_FI_UsaComprovanteNaoFiscalVinculadoTEF, (const char* texto))                          \
    X(Bematech_FI_RelatorioGerencial, (const char* texto))                                           \
    X(Bematech_FI_FechaComprovanteNaoFiscalVinculado, ())                                            \
    X(Bematech_FI_FechaRelatorioGerencial, ())                                                       \
    X(Bematech_FI_VerificaTipoImpressora, (int* tipo))                                               \
    X(Bematech_FI_AcionaGuilhotinaMFD, (int modo))                                                   \
    X(Bematech_FI_AbreRecebimentoNaoFiscalMFD,                                                       \
      (const char* cpf_cnpj, const char* nome, const char* endereco))                                \
    X(Bematech_FI_EfetuaRecebimentoNaoFiscalMFD, (const char* indice, const char* valor))            \
    X(Bematech_FI_IniciaFechamentoRecebimentoNaoFiscalMFD,                                           \
      (const char* acrescimo_desconto, const char* tipo, const char* acrescimo,                      \
       const char* desconto))                                                                        \
    X(Bematech_FI_FechaRecebimentoNaoFiscalMFD, (const char* mensagem))                              \
    X(Bematech_FI_LeituraMemoriaFiscalDataMFD,                                                       \
      (const char* data_inicial, const char* data_final, const char* tipo))                          \
    X(Bematech_FI_LeituraMemoriaFiscalData, (const char* data_inicial, const char* data_final))      \
    X(Bematech_FI_ProgramaAliquota, (const char* aliquota, int vinculo))                             \
    X(Bematech_FI_ProgramaFormaPagamentoMFD, (const char* forma, const char* permite_tef))           \
    X(Bematech_FI_NomeiaTotalizadorNaoSujeitoIcms, (int indice, const char* descricao))              \
    X(Bematech_FI_ProgramaTruncamento, ())                                                           \
    X(Bematech_FI_ProgramaHorarioVerao, ())                                                          \
    X(Bematech_FI_ImprimeCheque,                                                                     \
      (const char* banco, const char* valor, const char* favorecido, const char* cidade,             \
       const char* data, const char* mensagem))                                                      \
    X(Bematech_FI_ImprimeChequeMFD,                                                                  \
      (const char* banco, const char* valor, const char* favorecido, const char* cidade,             \
       const char* data, const char* mensagem, const char* verso, const char* linhas))

// BemaMFD: held loaded beside BEMAFI32 from start-up to exit; nothing is called in it. The
// simulator's library answers this one so that a loaded library can be told from a stray file.
#define ZX_ECF_ENTRADAS_BEMAMFD(X) X(BemaMFD_Versao, (char* versao /*10*/))

// Daruma32: Daruma fiscal printers ("FS 345"; "FS 600" and "FS 2100 T" also take the FIMFD and
// Registry_MFD functions).
#define ZX_ECF_ENTRADAS_DARUMA(X)                                                                    \
    X(Daruma_FI_RetornoImpressora, (int* ack, int* st1, int* st2))                                   \
    X(Daruma_TEF_TravarTeclado, (const char* travar))                                                \
    X(Daruma_FI_NumeroSerie, (char* serie /*15*/))                                                   \
    X(Daruma_FI_GrandeTotal, (char* gt /*18*/))                                                      \
    X(Daruma_FI_VerificaTipoImpressora, (int* tipo))                                                 \
    X(Daruma_FIMFD_RetornaInformacao, (const char* indice, char* informacao /*as the caller says*/)) \
    X(Daruma_FI_VersaoFirmware, (char* versao /*4*/))                                                \
    X(Daruma_FI_NumeroCaixa, (char* numero /*4*/))                                                   \
    X(Daruma_FI_CGC_IE, (char* cgc /*18*/, char* ie /*18*/))                                         \
    X(Daruma_FI_NumeroSubstituicoesProprietario, (char* numero /*4*/))                               \
    X(Daruma_FI_RetornoAliquotas, (char* aliquotas /*79*/))                                          \
    X(Daruma_FI_NumeroCupom, (char* coo /*6*/))                                                      \
    X(Daruma_FI_NumeroOperacoesNaoFiscais, (char* gnf /*6*/))                                        \
    X(Daruma_FI_DataHoraImpressora, (char* data /*6 ddmmyy*/, char* hora /*6 hhmmss*/))              \
    X(Daruma_FI_AbreCupom, (const char* cpf_cnpj))                                                   \
    X(Daruma_FI_VendeItem,                                                                           \
      (const char* codigo, const char* descricao, const char* aliquota, const char* tipo_quantidade, \
       const char* quantidade, int casas_decimais, const char* valor_unitario,                       \
       const char* tipo_desconto, const char* desconto))                                             \
    X(Daruma_FI_IniciaFechamentoCupom,                                                               \
      (const char* acrescimo_desconto, const char* tipo, const char* valor))                         \
    X(Daruma_FI_EfetuaFormaPagamento, (const char* forma, const char* valor))                        \
    X(Daruma_FI_TerminaFechamentoCupom, (const char* mensagem))                                      \
    X(Daruma_FI_CancelaItemAnterior, ())                                                             \
    X(Daruma_FI_CancelaCupom, ())                                                                    \
    X(Daruma_FI_AcionaGaveta, ())                                                                    \
    X(Daruma_FI_AbreComprovanteNaoFiscalVinculado,                                                   \
      (const char* forma, const char* valor, const char* coo))                                       \
    X(Daruma_FI_UsaComprovanteNaoFiscalVinculado, (const char* texto))                               \
    X(Daruma_FI_RelatorioGerencial, (const char* texto))                                             \
    X(Daruma_FI_FechaComprovanteNaoFiscalVinculado, ())                                              \
    X(Daruma_FI_FechaRelatorioGerencial, ())                                                         \
    X(Daruma_FIMFD_AcionarGuilhotina, ())                                                            \
    X(Daruma_FIMFD_AbreRecebimentoNaoFiscal,                                                         \
      (const char* cpf_cnpj, const char* nome, const char* endereco))                                \
    X(Daruma_FIMFD_RecebimentoNaoFiscal,                                                             \
      (const char* indice, const char* acrescimo_desconto, const char* tipo,                         \
       const char* valor_acrescimo_desconto, const char* valor))                                     \
    X(Daruma_FIMFD_IniciaFechamentoNaoFiscal,                                                        \
      (const char* acrescimo_desconto, const char* tipo, const char* valor))                         \
    X(Daruma_FIMFD_TerminaFechamentoNaoFiscal, (const char* mensagem))                               \
    X(Daruma_Registry_MFD_LeituraMFCompleta, (const char* completa))                                 \
    X(Daruma_FI_LeituraMemoriaFiscalData, (const char* data_inicial, const char* data_final))        \
    X(Daruma_FI_ProgramaAliquota, (const char* aliquota, int vinculo))                               \
    X(Daruma_FI_ProgramaFormasPagamento, (const char* formas))                                       \
    X(Daruma_FI_ProgramaVinculados, (const char* vinculado))                                         \
    X(Daruma_FI_ProgFormasPagtoSemVincular, (const char* forma))                                     \
    X(Daruma_FI_NomeiaTotalizadorNaoSujeitoIcms, (int indice, const char* descricao))                \
    X(Daruma_FI_ProgramaHorarioVerao, ())                                                            \
    X(Daruma_Registry_ZAutomatica, (const char* opcao))

// InterfaceEpson: Epson fiscal printers. Amounts go as digit texts with their decimal count
// given apart; switches (discount, percentage, cut) as 0 or 1.
#define ZX_ECF_ENTRADAS_EPSON(X)                                                                     \
    X(EPSON_Obter_Estado_ImpressoraEX,                                                               \
      (char* estado_impressora /*16*/, char* estado_fiscal /*16*/, char* codigo_retorno /*4*/,       \
       char* mensagem /*100*/))                                                                      \
    X(EPSON_Sys_Bloquear_Entradas, (int bloquear))                                                   \
    X(EPSON_Obter_Dados_Impressora, (char* dados /*108*/))                                           \
    X(EPSON_Obter_GT, (char* gt /*18*/))                                                             \
    X(EPSON_Obter_Numero_ECF_Loja, (char* numero /*8*/))                                             \
    X(EPSON_Obter_Dados_Usuario, (char* dados /*49*/))                                               \
    X(EPSON_Obter_Numero_Usuario, (char* numero /*2*/))                                              \
    X(EPSON_Obter_Tabela_Aliquotas, (char* tabela /*553*/))                                          \
    X(EPSON_Obter_Contadores, (char* contadores /*85*/))                                             \
    X(EPSON_Obter_Hora_Relogio, (char* data_hora /*15 or 14, ddmmyyyyhhmmss*/))                      \
    X(EPSON_Fiscal_Abrir_Cupom,                                                                      \
      (const char* cpf_cnpj, const char* nome, const char* endereco_1, const char* endereco_2,       \
       int posicao))                                                                                 \
    X(EPSON_Fiscal_Vender_Item,                                                                      \
      (const char* codigo, const char* descricao, const char* quantidade, int casas_quantidade,      \
       const char* unidade, const char* preco, int casas_preco, const char* aliquota, int linhas))   \
    X(EPSON_Fiscal_Desconto_Acrescimo_Item,                                                          \
      (const char* valor, int casas_decimais, int desconto, int percentual))                         \
    X(EPSON_Fiscal_Desconto_Acrescimo_Subtotal,                                                      \
      (const char* valor, int casas_decimais, int desconto, int percentual))                         \
    X(EPSON_Fiscal_Pagamento,                                                                        \
      (const char* forma, const char* valor, int casas_decimais, const char* descricao_1,            \
       const char* descricao_2))                                                                     \
    X(EPSON_Fiscal_Imprimir_MensagemEX, (const char* mensagem))                                      \
    X(EPSON_Fiscal_Fechar_Cupom, (int cortar_papel, int adicional))                                  \
    X(EPSON_Fiscal_Cancelar_Ultimo_Item, ())                                                         \
    X(EPSON_Fiscal_Cancelar_Cupom, ())                                                               \
    X(EPSON_Impressora_Abrir_Gaveta, ())                                                             \
    X(EPSON_NaoFiscal_Abrir_Relatorio_Gerencial, (const char* numero_relatorio))                     \
    X(EPSON_NaoFiscal_Imprimir_LinhaEX, (const char* texto))                                         \
    X(EPSON_NaoFiscal_Fechar_Relatorio_Gerencial, (int cortar_papel))                                \
    X(EPSON_Impressora_Cortar_Papel, ())                                                             \
    X(EPSON_NaoFiscal_Abrir_Comprovante,                                                             \
      (const char* cpf_cnpj, const char* nome, const char* endereco_1, const char* endereco_2,       \
       int posicao))                                                                                 \
    X(EPSON_NaoFiscal_Vender_Item, (const char* totalizador, const char* valor, int casas_decimais)) \
    X(EPSON_NaoFiscal_Fechar_Comprovante, (int cortar_papel))                                        \
    X(EPSON_NaoFiscal_Pagamento,                                                                     \
      (const char* forma, const char* valor, int casas_decimais, const char* descricao_1,            \
       const char* descricao_2))                                                                     \
    X(EPSON_RelatorioFiscal_Leitura_MF,                                                              \
      (const char* data_inicial, const char* data_final, int tipo, char* buffer, const char* arquivo, \
       int* tamanho_lido, int tamanho_buffer))                                                       \
    X(EPSON_Config_Forma_PagamentoEX, (int vinculado, const char* descricao))                        \
    X(EPSON_Config_Horario_Verao, ())

// BemaDP32: the Bematech DP-20 cheque printer.
#define ZX_ECF_ENTRADAS_DP20(X)                                                                      \
    X(Bematech_DP_IniciaPorta, (const char* porta))                                                  \
    X(Bematech_DP_TravaDocumento, (int travar))                                                      \
    X(Bematech_DP_ImprimeCheque,                                                                     \
      (const char* banco, const char* valor, const char* favorecido, const char* cidade,             \
       const char* data, const char* mensagem))                                                      \
    X(Bematech_DP_FechaPorta, ())

// Only the simulator exports these (tests and demos): the day's Reduction Z of the simulated
// printer. The till never calls them.
#define ZX_ECF_ENTRADAS_SIMULADOR(X) X(ZxSim_ReducaoZ, ())

namespace zx::ecf {

// One function-pointer type per entry point: zx::ecf::Bematech_FI_NumeroSerie_t and so on.
#define ZX_ECF_TIPO(nome, parametros) using nome##_t = int parametros;
ZX_ECF_ENTRADAS_BEMATECH(ZX_ECF_TIPO)
ZX_ECF_ENTRADAS_BEMAMFD(ZX_ECF_TIPO)
ZX_ECF_ENTRADAS_DARUMA(ZX_ECF_TIPO)
ZX_ECF_ENTRADAS_EPSON(ZX_ECF_TIPO)
ZX_ECF_ENTRADAS_DP20(ZX_ECF_TIPO)
ZX_ECF_ENTRADAS_SIMULADOR(ZX_ECF_TIPO)
#undef ZX_ECF_TIPO

}  // namespace zx::ecf
